#pragma once

// A button playing a macro of the library. Its code names the mouse's macro
// slot (the button's own), the profile names the macro per mode as the
// button page keeps it, and the slot holds the macro's block. The two modes
// share the mouse's slots.

#include "operations/buttonfunctions.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

namespace MacroBinding {

using Matrix = std::array<ButtonFunctions::Code, 16>;

// runMode: 0 once per press, 1 until any button is pressed, 2 while held.
ButtonFunctions::Code code(int runMode, int button);
// The profile key holding the name of the macro of a mode's slot.
QString nameKey(int mode, int slot);
// The macro a code plays in a mode of profile; empty for any other function.
QString boundName(const QSettings &profile, int mode, const ButtonFunctions::Code &code);
// The buttons of the matrix that play the macro.
QList<int> buttonsPlaying(const QSettings &profile, int mode, const Matrix &matrix,
                          const QString &name);
// Whether a macro of a mode need not wait for its slot: the mouse plays the
// mode in use, and its matrix gives the slot to no macro of its own.
bool slotIsFree(int mode, int modeInUse, const Matrix &matrixInUse, int slot);

// The repeat count as the macro editor reads it: 1 to 65535.
int repeatOf(const QString &stored);
// The block the mouse plays, from the lines MacroLibrary::loadMacroIni reads
// (the repeat count last), keys under their built-in names.
QVariantList block(QStringList stored);

} // namespace MacroBinding
