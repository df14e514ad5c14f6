#pragma once

// What the command files share: how a command answers, and the buttons'
// Save, which set and the macro commands both end in.

#include "core/ctl/ctl.h"
#include "core/ctl/ctlarguments.h"

#include "operations/operationscontext.h"

#include <QJsonValue>
#include <QVariantList>

#include <array>
#include <optional>

namespace kairo::ctl {

// What one command found out: text for people, the same as JSON for scripts.
struct Result {
    QString text;
    QJsonValue json;
};

Reply usageError(const QString &why);
Reply printed(const Arguments &args, const Result &result);
// The outcome of what a command sent, after the window (if any) was told
// which page it changed.
Reply sent(Session &session, const QString &page, ActionOutcome outcome, const QString &done);
// Checked once the arguments are: a refused argument never reaches the mouse.
std::optional<Reply> mouseMissing(Session &session);
std::optional<int> numberIn(const QString &text, int low, int high);
QVariantList variants(const QList<int> &values);
QString modeName(int mode);
// A file the caller named, from the caller's folder.
QString callerPath(const Session &session, const QString &file);

using ButtonCodes = std::array<std::array<int, 4>, 16>; // as ProfileSend::ButtonCodes
// The button page's Save: the mode and both modes' matrices.
Reply saveButtons(Session &session, int mode, const std::array<ButtonCodes, 2> &codes,
                  const QString &done);

Reply show(const Arguments &args, Session &session);
Reply set(const Arguments &args, Session &session);
Reply macro(const Arguments &args, Session &session);
Reply profile(const Arguments &args, Session &session);
Reply apply(const Arguments &args, Session &session);
Reply reset(const Arguments &args, Session &session);

} // namespace kairo::ctl
