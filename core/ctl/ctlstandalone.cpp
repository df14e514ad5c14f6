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
    for (int index = 0; index < table.size(); ++index) {
        const QString node = table.at(index).path;
        if (node.isEmpty())
            continue;
        switch (hid.probeOpen(index)) {
        case Hid_Thread::OpenCheck::Ok:
            break;
        case Hid_Thread::OpenCheck::Denied:
            why = QStringLiteral("this user may not open the mouse (%1): no udev rule; run: %2")
                      .arg(node, kairo::udevrule::installCommand(
                                     QCoreApplication::applicationDirPath(), QDir::currentPath()));
            return false;
        case Hid_Thread::OpenCheck::Gone:
            continue;
        }
        hid.setCurrentDevice(index);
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
