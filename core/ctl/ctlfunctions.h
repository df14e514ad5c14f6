#pragma once

// Button functions as kairo-ctl reads and writes them: the window's English
// names ("Left Key", "DPI+"), stable machine names ("left", "dpi-up"),
// combinations of key names ("LCtrl+Z"), "fire:KEY:PERIOD:TIMES" and
// "disabled". What `show` prints is what `set button` takes; "macro:NAME"
// is the macro commands' (ctlmacro.h).

#include "operations/buttonfunctions.h"

#include <QString>

#include <optional>

namespace kairo::ctl::functions {

struct Parsed {
    std::optional<ButtonFunctions::Code> code;
    QString error; // why the text names no function, when code is empty
};

Parsed parse(const QString &text);
// The text `parse` reads back to the same code; macros by their name.
QString text(const ButtonFunctions::Code &code, const QString &macroName = {});
// The machine name of a fixed function, "disabled", "fire", "combination" or "macro".
QString machineName(const ButtonFunctions::Code &code);

} // namespace kairo::ctl::functions
