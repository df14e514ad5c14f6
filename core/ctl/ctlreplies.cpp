/*
 * Provides the small helpers the command files build their replies from. They cover usage errors,
 * results printed as text or compact JSON, the reply after an action is sent, the mouse check,
 * bounded number parsing and caller-relative paths. It also defines Reply's JSON round trip and
 * reads the session's mode from the current profile.
 */
#include "core/ctl/ctlinternal.h"

#include "operations/storedprofile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kairo::ctl {

int Session::mode()
{
    // The mode is read afresh from the current profile on each call.
    return StoredProfile(settings()).mode();
}

Reply usageError(const QString &why)
{
    return {Usage, {}, QStringLiteral("kairo-ctl: %1\n").arg(why)};
}

Reply printed(const Arguments &args, const Result &result)
{
    if (!args.json)
        return {Ok, result.text, {}};
    // The JSON output is an array or an object, whichever the result holds.
    const QJsonDocument document = result.json.isArray() ? QJsonDocument(result.json.toArray())
                                                         : QJsonDocument(result.json.toObject());
    return {Ok, QString::fromUtf8(document.toJson(QJsonDocument::Compact)) + u'\n', {}};
}

// session.changed is called for the page whatever the outcome. When the mouse does not take the
// command, the exit is NotTaken, yet the settings stay stored.
Reply sent(Session &session, const QString &page, ActionOutcome outcome, const QString &done)
{
    const bool taken = outcome == ActionOutcome::Done;
    session.changed(page, outcomeName(outcome));
    if (taken)
        return {Ok, done, {}};
    return {NotTaken,
            {},
            QStringLiteral("kairo-ctl: the mouse did not take the command (%1); the setting is "
                           "stored; check the cable and run the command again\n")
                .arg(outcomeName(outcome))};
}

std::optional<Reply> mouseMissing(Session &session)
{
    QString why;
    // When the mouse cannot be opened, openMouse's reason becomes the error text with exit
    // NoMouse.
    if (session.openMouse(why))
        return std::nullopt;
    return Reply{NoMouse, {}, QStringLiteral("kairo-ctl: %1\n").arg(why)};
}

// Both bounds are inclusive, and text that is not an integer gives nullopt. For example, "0"
// against 1..8 gives nullopt, and "8" gives 8.
std::optional<int> numberIn(const QString &text, int low, int high)
{
    bool read = false;
    const int value = text.toInt(&read);
    if (!read || value < low || value > high)
        return std::nullopt;
    return value;
}

QVariantList variants(const QList<int> &values)
{
    QVariantList list;
    for (int value : values)
        list << value;
    return list;
}

// ---- show ----

QString modeName(int mode)
{
    return mode == 1 ? QStringLiteral("game") : QStringLiteral("office");
}

QJsonObject Reply::toJson() const
{
    return {{QStringLiteral("exit"), exitCode},
            {QStringLiteral("out"), out},
            {QStringLiteral("err"), err}};
}

Reply Reply::fromJson(const QJsonObject &object)
{
    // A missing exit code reads as Usage, and missing texts read as empty.
    return {object.value(QStringLiteral("exit")).toInt(Usage),
            object.value(QStringLiteral("out")).toString(),
            object.value(QStringLiteral("err")).toString()};
}

QString callerPath(const Session &session, const QString &file)
{
    // A relative file resolves against the caller's folder, or the process's current folder when
    // none was given. An absolute file is returned as it is.
    return QDir(session.callerFolder.isEmpty() ? QDir::currentPath() : session.callerFolder)
        .absoluteFilePath(file);
}

} // namespace kairo::ctl
