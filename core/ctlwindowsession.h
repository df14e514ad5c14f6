#pragma once

#include "core/ctl/ctl.h"

#include <QByteArray>
#include <QString>

class myQQuickView;

// kairo-ctl's commands as the running window takes them: they work on the
// window's own settings and link, and the window's pages show what they
// stored as if the person had saved it there.
class CtlWindowSession : public kairo::ctl::Session
{
public:
    // mouseProblem: why the window has no mouse to send to; empty when it has.
    CtlWindowSession(myQQuickView &view, QString mouseProblem);

    SettingsStore &settings() override;
    DeviceOperations &operations() override;
    bool openMouse(QString &why) override;
    void changed(const QString &page, const QString &outcome) override;
    int mode() override;

    // A request as kairo-ctl sends it ({"args": [...]}) and the answer it reads.
    static QByteArray answer(myQQuickView &view, const QString &mouseProblem,
                             const QByteArray &request);

private:
    myQQuickView &view;
    QString problem;
};
