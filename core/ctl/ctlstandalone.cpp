#include "core/ctl/ctlstandalone.h"

#include "core/udevrule.h"

#include "device/devicetable.h"

#include <QCoreApplication>
#include <QDir>

namespace kairo::ctl {

StandaloneSession::StandaloneSession()
    : store(QStringLiteral("./modules"))
{
    hid.setModelFlags(store.isGun(), store.icType());
    // The window works on the profile it last switched to.
    store.setCurrentProfile(store.getGlobalData(QStringLiteral("mouse/profileNo")).toInt());
}

bool StandaloneSession::openMouse(QString &why)
{
    if (!opened)
        opened = connect(failure);
    why = failure;
    return *opened;
}

bool StandaloneSession::connect(QString &why)
{
    QList<DeviceEntry> table = readDeviceTable(store.config());
    findDevicePaths(table);
    hid.setDeviceTable(table);
    const Hid_Thread::Found found = hid.findMouse();
    if (found.check == Hid_Thread::OpenCheck::Denied) {
        why =
            QStringLiteral("this user may not open the mouse (%1): no udev rule; run: %2")
                .arg(found.node, kairo::udevrule::installCommand(
                                     QCoreApplication::applicationDirPath(), QDir::currentPath()));
        return false;
    }
    if (found.check == Hid_Thread::OpenCheck::Ok) {
        hid.setCurrentDevice(found.index);
        deviceOperations.attachHid(&hid);
        // What the window reads when the mouse connects, so that what a
        // command sends after it is what the window would send.
        if (familyOf(store.icType()) == Family::Second) {
            deviceOperations.beginAction();
            deviceOperations.profiles.readDeviceProfiles(store.isGun() ? 5 : 2);
            deviceOperations.endAction();
        }
        return true;
    }
    why = QStringLiteral("no mouse found; plug it in (kairo-ctl list shows what is seen)");
    return false;
}

} // namespace kairo::ctl
