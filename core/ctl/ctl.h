#pragma once

// kairo-ctl's commands, run over whatever holds the settings and the mouse:
// the tool's own process, or a running window that was asked over its
// single-copy socket. Both give the same bytes on the wire and the same files.

#include <QJsonObject>
#include <QString>
#include <QStringList>

class SettingsStore;
class DeviceOperations;

namespace kairo::ctl {

enum Exit {
    Ok = 0,
    Usage = 2,    // unknown command, function, stage, or a value out of range
    NoMouse = 3,  // no mouse, or it cannot be opened
    NotTaken = 4, // the mouse did not take the command
    FileError = 5 // a file could not be read or written
};

struct Reply {
    int exitCode = Ok;
    QString out; // what goes to stdout, with its line ends
    QString err; // one line naming what failed and what to do, or empty

    QJsonObject toJson() const;
    static Reply fromJson(const QJsonObject &object);
};

// What the commands work on.
class Session
{
public:
    virtual ~Session() = default;
    virtual SettingsStore &settings() = 0;
    virtual DeviceOperations &operations() = 0;
    // Opens the mouse unless it is open; false with the reason when it cannot.
    virtual bool openMouse(QString &why) = 0;
    // Called once a command has stored and sent what one page of the window
    // shows ("dpi", "buttons", "reportRate", "system"), with the outcome
    // name of what it sent ("done", "notTaken", ...), so that a window can
    // show the change as if the person had made it there.
    virtual void changed(const QString &page, const QString &outcome)
    {
        Q_UNUSED(page);
        Q_UNUSED(outcome);
    }
    // The mode the buttons go with: the window's, else the profile's.
    virtual int mode();

    // Where the caller's relative file names start.
    QString callerFolder;
};

// The commands that need the settings or the mouse. args: without the program's name.
Reply run(const QStringList &args, Session &session);
// The button functions by machine and window name.
Reply functionsList(bool json);

// The rest is answered in kairo-ctl's own process and never goes to a
// running window: help, the version, the functions and the list of mice.
bool isLocal(const QStringList &args);
Reply runLocal(const QStringList &args, const QString &modulesDir);

} // namespace kairo::ctl
