#pragma once

// The macro commands' share: a macro named on the command line, and the
// binding that set button takes for macro:NAME.

#include "core/ctl/ctl.h"

#include <optional>

class MacroTree;

namespace kairo::ctl {

// FOLDER/NAME, or the only entry of that name anywhere in the library; -1
// with the refusal in why.
int findEntry(const MacroTree &tree, const QString &name, bool macrosOnly, Reply &why);

// Gives macro NAME (or FOLDER/NAME) to BUTTON (1-based) of a mode (the
// current one when empty), as the window's macro dialog and Save do, with
// set button's refusals.
Reply bindMacro(Session &session, std::optional<int> mode, int button, const QString &name);
Reply deleteMacro(Session &session, const QString &name);

} // namespace kairo::ctl
