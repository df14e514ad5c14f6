// kairo-ctl: Kairo's settings from a shell. A running Kairo is asked to do
// the work, since only one program may drive the mouse's link; without one,
// the tool opens the mouse itself.
#include "core/ctl/ctl.h"
#include "core/ctl/ctlstandalone.h"
#include "core/qtsinglecoreapplication.h"
#include "core/userdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <cstdio>

namespace {

int print(const kairo::ctl::Reply &reply)
{
    std::fputs(reply.out.toUtf8().constData(), stdout);
    std::fputs(reply.err.toUtf8().constData(), stderr);
    return reply.exitCode;
}

// The running window's answer; nothing when no window runs.
std::optional<kairo::ctl::Reply> askWindow(const QString &programDir, const QString &callerFolder,
                                           const QStringList &args)
{
    const QString socket =
        QtSingleCoreApplication::socketPathFor(QDir(programDir).filePath(QStringLiteral("kairo")));
    const QJsonObject request{{QStringLiteral("args"), QJsonArray::fromStringList(args)},
                              {QStringLiteral("cwd"), callerFolder}};
    // A mouse that stops answering costs the window a time-out per command.
    const auto answer = QtSingleCoreApplication::askRunningCopy(
        socket, QJsonDocument(request).toJson(QJsonDocument::Compact), 120000);
    if (!answer)
        return std::nullopt;
    return kairo::ctl::Reply::fromJson(QJsonDocument::fromJson(*answer).object());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Only what a command answers reaches the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QStringList args = app.arguments().mid(1);
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString callerFolder = QDir::currentPath();
    QDir::setCurrent(kairo::userdata::workingFolder(programDir));
    if (kairo::ctl::isLocal(args))
        return print(kairo::ctl::runLocal(args, QStringLiteral("./modules")));
    if (const auto reply = askWindow(programDir, callerFolder, args))
        return print(*reply);
    kairo::ctl::StandaloneSession session;
    session.callerFolder = callerFolder;
    return print(kairo::ctl::run(args, session));
}
