#pragma once

// Running kairo-ctl as people do, beside a copy of the program on the
// virtual mouse, and reading back what it left in the files and on the wire.

#include "tests/journey/journeysupport.h"

#include <QMap>

namespace kairo::journey {

using kairo::test::Preload;
using kairo::test::ProgramCopy;

struct CtlRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline CtlRun runCtl(const ProgramCopy &copy, const QStringList &args,
                     Preload preload = Preload::VirtualMouse)
{
    QProcessEnvironment env = copy.environment(preload);
    // A mouse keeps what it was sent from one run of the tool to the next.
    env.insert(QStringLiteral("KAIRO_VIRTUAL_MOUSE_MEMORY"),
               copy.path(QStringLiteral("mouse.json")));
    // Only what the tool itself prints, as people see it.
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    QProcess process;
    process.setProcessEnvironment(env);
    // Relative file names are the caller's, as in a shell in that folder.
    process.setWorkingDirectory(copy.folder());
    process.start(copy.path(QStringLiteral("kairo-ctl")), args);
    CtlRun run;
    if (!process.waitForFinished(scaled(60000))) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline QString prepared(ProgramCopy &copy, const QString &family,
                        const QMap<QString, QString> &mouse = {})
{
    if (const QString failed = copy.copyIn(family); !failed.isEmpty())
        return failed;
    if (!QFile::copy(QStringLiteral(KAIRO_CTL), copy.path(QStringLiteral("kairo-ctl"))))
        return QStringLiteral("cannot copy kairo-ctl");
    QSettings config(copy.path(QStringLiteral("mouse.ini")), QSettings::IniFormat);
    config.setValue(QStringLiteral("0/family"), family);
    for (auto it = mouse.begin(); it != mouse.end(); ++it)
        config.setValue(QStringLiteral("0/") + it.key(), it.value());
    return {};
}

// "section/key" -> value of every line of an INI file.
inline QMap<QString, QString> iniLines(const QString &path)
{
    QMap<QString, QString> values;
    QString section;
    for (const QByteArray &raw : fileText(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2);
        else if (const qsizetype eq = line.indexOf(u'='); eq > 0)
            values.insert(section + u'/' + line.left(eq), line.mid(eq + 1));
    }
    return values;
}

// Every line of the settings a command may change: the configuration, the
// name lists, the profiles and the gun table, as "file|section/key".
inline QMap<QString, QString> settingsLines(const ProgramCopy &copy)
{
    QMap<QString, QString> lines;
    QStringList files;
    const QDir setting(copy.path(QStringLiteral("modules/setting")));
    for (const QString &name : setting.entryList({QStringLiteral("*.bin")}, QDir::Files))
        files << setting.filePath(name);
    files << copy.path(QStringLiteral("modules/gun/gunData.bin"));
    for (const QString &file : files) {
        const QMap<QString, QString> values = iniLines(file);
        for (auto it = values.begin(); it != values.end(); ++it)
            lines.insert(QFileInfo(file).fileName() + u'|' + it.key(), it.value());
    }
    return lines;
}

// What a command changed in a file: the lines it added or altered.
inline QMap<QString, QString> changedLines(const QMap<QString, QString> &before,
                                           const QMap<QString, QString> &after)
{
    QMap<QString, QString> changed;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    return changed;
}

// The wire log from line `from` on, without the time stamps.
inline QStringList wireLines(const QString &path, int from)
{
    QStringList lines;
    const QList<QByteArray> all = fileText(path).split('\n');
    for (qsizetype i = from; i < all.size(); ++i) {
        const QString line = QString::fromUtf8(all.at(i));
        if (const qsizetype space = line.indexOf(u' '); space > 0)
            lines << line.mid(space + 1);
    }
    return lines;
}

} // namespace kairo::journey
