// The commands kairo-ctl answers in its own process, whether or not a window
// runs: help, the version, the function names and the list of mice (which
// only looks, and never drives the link).

#include "core/ctl/ctl.h"
#include "core/ctl/ctlarguments.h"
#include "core/udevrule.h"

#include "device/devicetable.h"
#include "device/family.h"
#include "device/hid_thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>

namespace kairo::ctl {

namespace {

// The words that run() handles. isLocal keeps these away from runLocal unless help, version or an
// error applies, and runLocal refuses them with "needs the settings".
const QStringList sessionCommands{QStringLiteral("show"),  QStringLiteral("set"),
                                  QStringLiteral("macro"), QStringLiteral("profile"),
                                  QStringLiteral("apply"), QStringLiteral("reset")};

QString hex4(quint16 value)
{
    // Four zero-padded lowercase hex digits: 0x1a2b gives "1a2b" and 0x0c gives "000c", so that id
    // reads as vid:pid.
    return QString::asprintf("%04x", value);
}

// Builds one mouse's JSON entry and asks Hid_Thread whether the entry at index can be opened. Each
// OpenCheck case sets canOpen, and the two refusals add a why line for the user.
QJsonObject mouseSeen(Hid_Thread &hid, const QList<DeviceEntry> &table, int index,
                      const QString &family, const QString &modulesDir)
{
    const DeviceEntry &entry = table.at(index);
    QJsonObject seen{{QStringLiteral("family"), family},
                     {QStringLiteral("id"), hex4(entry.vid) + u':' + hex4(entry.pid)},
                     {QStringLiteral("command"), entry.path},
                     {QStringLiteral("notification"), entry.path2}};
    switch (hid.probeOpen(index)) {
    case Hid_Thread::OpenCheck::Ok:
        seen.insert(QStringLiteral("canOpen"), true);
        break;
    case Hid_Thread::OpenCheck::Denied:
        seen.insert(QStringLiteral("canOpen"), false);
        // The suggested command is built from the program's folder and from the folder that
        // contains modulesDir, which QFileInfo::absolutePath gives.
        seen.insert(QStringLiteral("why"),
                    QStringLiteral("no udev rule lets this user open %1; run: %2")
                        .arg(entry.path, kairo::udevrule::installCommand(
                                             QCoreApplication::applicationDirPath(),
                                             QFileInfo(modulesDir).absolutePath())));
        break;
    case Hid_Thread::OpenCheck::Gone:
        seen.insert(QStringLiteral("canOpen"), false);
        seen.insert(QStringLiteral("why"),
                    QStringLiteral("the mouse went away while it was opened"));
        break;
    }
    return seen;
}

Reply list(const Arguments &args, const QString &modulesDir)
{
    // The device table and the chip family both come from this INI file under modulesDir. Without
    // it no mouse can be recognised, so the command stops with FileError before probing anything.
    const QString configPath = QDir(modulesDir).filePath(QStringLiteral("setting/apConfig.bin"));
    if (!QFileInfo(configPath).isReadable())
        return {FileError,
                {},
                QStringLiteral("kairo-ctl: cannot read %1; reinstall Kairo\n").arg(configPath)};
    QSettings config(configPath, QSettings::IniFormat);
    QList<DeviceEntry> table = readDeviceTable(config);
    // Entries whose command path is still empty after findDevicePaths are skipped in the loop
    // below.
    findDevicePaths(table);
    // A single family is used for the whole list, read from mouse/icType: Second prints as 560,
    // and every other family prints as 553.
    const QString family =
        familyOf(config.value(QStringLiteral("mouse/icType")).toString()) == Family::Second
            ? QStringLiteral("560")
            : QStringLiteral("553");
    // Given the same table, so that probeOpen's index refers to the same entry as the loop's
    // index.
    Hid_Thread hid;
    hid.setDeviceTable(table);
    QJsonArray mice;
    QString text;
    for (int index = 0; index < table.size(); ++index) {
        if (table.at(index).path.isEmpty())
            continue;
        const QJsonObject seen = mouseSeen(hid, table, index, family, modulesDir);
        mice.append(seen);
        text += QStringLiteral("%1 family %2, command %3, notification %4: %5\n")
                    .arg(seen.value(QStringLiteral("id")).toString(), family,
                         seen.value(QStringLiteral("command")).toString(),
                         table.at(index).path2.isEmpty() ? QStringLiteral("none")
                                                         : table.at(index).path2,
                         seen.value(QStringLiteral("canOpen")).toBool()
                             ? QStringLiteral("can be opened")
                             : seen.value(QStringLiteral("why")).toString());
    }
    // With --json an empty list prints [] and exits Ok; only the text form reports no mouse with
    // NoMouse.
    if (args.json)
        return {
            Ok, QString::fromUtf8(QJsonDocument(mice).toJson(QJsonDocument::Compact)) + u'\n', {}};
    if (mice.isEmpty())
        return {NoMouse, {}, QStringLiteral("kairo-ctl: no mouse found; plug it in\n")};
    return {Ok, text, {}};
}

} // namespace

bool isLocal(const QStringList &args)
{
    const Arguments parsed = parseArguments(args);
    // A parse error, help, version, or any word outside sessionCommands stays local, and so does
    // an empty command. Example: "show --help" is local, while "show --profile 2" is not.
    return !parsed.error.isEmpty() || parsed.help || parsed.version
           || !sessionCommands.contains(parsed.command());
}

Reply runLocal(const QStringList &argList, const QString &modulesDir)
{
    const Arguments args = parseArguments(argList);
    // Parsed the same way as in isLocal, so a request sent here is read identically.
    if (!args.error.isEmpty())
        return {Usage, {}, QStringLiteral("kairo-ctl: %1\n").arg(args.error)};
    // --version wins over --help and over any command word.
    if (args.version)
        return {Ok, versionText(), {}};
    const QString command = args.command();
    if (args.help) {
        // An empty command gives the overview. "kairo-ctl nosuch --help" finds no text and becomes
        // a usage error.
        const QString help = helpText(command);
        if (help.isEmpty())
            return {Usage,
                    {},
                    QStringLiteral("kairo-ctl: no command \"%1\"; see kairo-ctl --help\n")
                        .arg(command)};
        return {Ok, help, {}};
    }
    if (command.isEmpty())
        return {Usage, {}, QStringLiteral("kairo-ctl: name a command; see kairo-ctl --help\n")};
    if (command == QLatin1String("list"))
        return list(args, modulesDir);
    if (command == QLatin1String("functions"))
        return functionsList(args.json);
    // isLocal lets these through only with help, version or an error, and all three are answered
    // above; any other arrival of a session command here is refused.
    if (sessionCommands.contains(command))
        return {Usage, {}, QStringLiteral("kairo-ctl: %1 needs the settings\n").arg(command)};
    return {Usage,
            {},
            QStringLiteral("kairo-ctl: no command \"%1\"; see kairo-ctl --help\n").arg(command)};
}

} // namespace kairo::ctl
