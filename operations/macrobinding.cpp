/*
 * Ties macro buttons to the profile: a macro code carries the run mode and the button as its slot,
 * and the macro's name is stored under a per-mode key for that slot. boundName and buttonsPlaying
 * read names back through that key, slotIsFree checks whether the mode in use claims a slot, and
 * block turns stored lines into MacroEncoding's bytes.
 */
#include "operations/macrobinding.h"

#include "operations/keynametable.h"
#include "operations/macroencoding.h"

#include <QRegularExpression>

#include <algorithm>

namespace MacroBinding {

ButtonFunctions::Code code(int runMode, int button)
{
    return {ButtonFunctions::macroType, runMode, button, 0};
}

QString nameKey(int mode, int slot)
{
    // Mode 0 and every other mode use separate groups: mode 1, slot 3 gives mouseMacroKey2/3.
    return (mode == 0 ? QStringLiteral("mouseMacroKey/") : QStringLiteral("mouseMacroKey2/"))
           + QString::number(slot);
}

QString boundName(const QSettings &profile, int mode, const ButtonFunctions::Code &code)
{
    if (code[0] != ButtonFunctions::macroType)
        return {};
    // Looks up code[2], the slot, not the button's position in a matrix.
    return profile.value(nameKey(mode, code[2])).toString();
}

QList<int> buttonsPlaying(const QSettings &profile, int mode, const Matrix &matrix,
                          const QString &name)
{
    QList<int> buttons;
    for (int button = 0; button < int(matrix.size()); ++button) {
        if (boundName(profile, mode, matrix[button]) == name)
            buttons << button;
    }
    return buttons;
}

bool slotIsFree(int mode, int modeInUse, const Matrix &matrixInUse, int slot)
{
    // When the macro's own mode is in use, the slot counts as free without checking the matrix.
    if (mode == modeInUse)
        return true;
    return std::none_of(matrixInUse.begin(), matrixInUse.end(), [slot](const auto &code) {
        return code[0] == ButtonFunctions::macroType && code[2] == slot;
    });
}

// The editor reads the count's leading digits, whatever follows them.
int repeatOf(const QString &stored)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = number.match(stored);
    const qlonglong repeat = match.hasMatch() ? match.captured(1).toLongLong() : 0;
    // Example: " 70000x" gives 65535; "-3" or "abc" gives 1.
    return repeat < 1 ? 1 : int(std::min<qlonglong>(repeat, 65535));
}

QVariantList block(QStringList stored)
{
    // takeLast removes the count, so only action lines reach the encoder; an empty list encodes
    // with a count of 1.
    const int repeat = stored.isEmpty() ? 1 : repeatOf(stored.takeLast());
    return MacroEncoding::encode(stored, repeat, [](const QString &name) {
        return KeyNameTable::codeOfName(KeyNameTable::defaultKeyCodeStr(), name);
    });
}

} // namespace MacroBinding
