/*
 * Serves kairo-ctl requests inside the running window: the session hands commands the window's own
 * settings store and device operations instead of opening the mouse again. The mouse's
 * availability is fixed when the session is built from the window's problem text, stored pages are
 * announced to the scene, and the mode comes from the scene's root. answer decodes one request,
 * runs it through kairo::ctl::run and encodes the reply.
 */
#include "core/ctlwindowsession.h"

#include "core/myqquickview.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QVariant>

CtlWindowSession::CtlWindowSession(myQQuickView &view, QString mouseProblem)
    : view(view)
    , problem(std::move(mouseProblem))
{}

SettingsStore &CtlWindowSession::settings()
{
    return view.settingsStore();
}

DeviceOperations &CtlWindowSession::operations()
{
    return view.deviceOperations();
}

bool CtlWindowSession::openMouse(QString &why)
{
    why = problem;
    // An empty problem text means the mouse is usable.
    return problem.isEmpty();
}

void CtlWindowSession::changed(const QString &page, const QString &outcome)
{
    // DirectConnection makes the scene update before the command's reply is returned.
    view.invokeScene("showStoredPage", Qt::DirectConnection, {page, outcome});
}

int CtlWindowSession::mode()
{
    const QQuickItem *root = view.rootObject();
    // Without a loaded scene root, the base Session's mode is used.
    return root ? root->property("mouseMode").toInt() : Session::mode();
}

QByteArray CtlWindowSession::answer(myQQuickView &view, const QString &mouseProblem,
                                    const QByteArray &request)
{
    const QJsonObject asked = QJsonDocument::fromJson(request).object();
    QStringList args;
    // A missing or malformed request gives no arguments; non-string entries become empty strings.
    for (const QJsonValue &arg : asked.value(QStringLiteral("args")).toArray())
        args << arg.toString();
    CtlWindowSession session(view, mouseProblem);
    session.callerFolder = asked.value(QStringLiteral("cwd")).toString();
    const kairo::ctl::Reply reply = kairo::ctl::run(args, session);
    return QJsonDocument(reply.toJson()).toJson(QJsonDocument::Compact);
}
