/*
 * Gives the scene key names, macro lines and button codes as Qt variant values, converting between
 * QVariantList and the four-number Code that ButtonFunctions, MacroEncoding, MacroBinding and
 * KeyRecords use. Most methods pass straight through to those; what is decided here is the hex
 * form of a code, the names of a key group, the label codeText picks from a code's first number,
 * and the outcome chooseOutcome reports. Every name lookup goes through one list kept for the
 * scene, which setKeyNames may replace.
 */
#include "modules/qml/logic/macrologic.h"

#include "operations/buttonfunctions.h"
#include "operations/keynametable.h"
#include "operations/keyrecords.h"
#include "operations/macrobinding.h"
#include "operations/macroencoding.h"

#include <algorithm>
#include <array>

namespace {

using ButtonFunctions::Code;

// The scene's own names: a language may rename the keys here without
// touching the table the device operations use.
QStringList &names()
{
    // Filled from the default table on the first call and shared by every lookup afterwards.
    static QStringList list = KeyNameTable::defaultKeyCodeStr();
    return list;
}

QVariantList toList(const Code &code)
{
    return {code[0], code[1], code[2], code[3]};
}

// Numbers that do not convert, or are missing, count as 0 so that a short or
// damaged code from a profile still compares and displays.
Code toCode(const QVariantList &list)
{
    // Missing entries stay 0 and entries beyond the fourth are ignored, so [1, 4] becomes {1, 4,
    // 0, 0}.
    Code code{0, 0, 0, 0};
    for (int i = 0; i < 4 && i < list.size(); ++i)
        code[i] = list.at(i).toInt();
    return code;
}

} // namespace

void MacroLogic::setKeyNames(const QStringList &replacement)
{
    // A replacement of any other length is ignored, so the list always keeps KeyNameTable::size
    // names.
    if (replacement.size() == KeyNameTable::size)
        names() = replacement;
}

QString MacroLogic::keyName(int usage)
{
    return KeyNameTable::nameOfCode(names(), usage);
}

int MacroLogic::keyCode(const QString &name)
{
    return KeyNameTable::codeOfName(names(), name);
}

bool MacroLogic::isModifier(int usage)
{
    return ButtonFunctions::isModifier(usage);
}

QString MacroLogic::delayLine(int milliseconds)
{
    return MacroEncoding::delayLine(milliseconds);
}

QString MacroLogic::pressLine(int usage, bool isDown)
{
    return MacroEncoding::pressLine(usage, isDown, keyName(usage));
}

int MacroLogic::lineType(const QString &line)
{
    return MacroEncoding::lineType(line);
}

QString MacroLogic::lineInfo(const QString &line)
{
    return MacroEncoding::lineInfo(line);
}

QString MacroLogic::lineText(const QString &line)
{
    return MacroEncoding::lineText(line);
}

QVariantList MacroLogic::encodeMacro(const QStringList &lines, int repeat)
{
    // keyCode is passed so the encoder resolves names through the scene's list, including any
    // replacement.
    return MacroEncoding::encode(lines, repeat, &MacroLogic::keyCode);
}

int MacroLogic::encodedLength(const QStringList &lines)
{
    return MacroEncoding::encodedLength(lines);
}

bool MacroLogic::canAddAction(const QStringList &lines)
{
    return MacroEncoding::canAddAction(lines);
}

QString MacroLogic::codeToHex(const QVariantList &code)
{
    const Code c = toCode(code);
    QString hex;
    for (int value : c)
        hex += QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0'));
    return hex;
}

QVariantList MacroLogic::hexToCode(const QString &hex)
{
    // Strict: eight hex digits and nothing else, so that a stray sign, space
    // or "0x" never passes for a code.
    if (hex.size() != 8 || !std::all_of(hex.begin(), hex.end(), [](QChar ch) {
            // toLower lets uppercase A to F pass as well.
            return (ch >= u'0' && ch <= u'9') || (ch.toLower() >= u'a' && ch.toLower() <= u'f');
        }))
        return {};
    QVariantList code;
    for (int i = 0; i < 4; ++i)
        code << hex.mid(2 * i, 2).toInt(nullptr, 16);
    return code;
}

bool MacroLogic::sameCode(const QVariantList &a, const QVariantList &b)
{
    // Both sides are compared after toCode, so [1, 4] equals [1, 4, 0, 0].
    return toCode(a) == toCode(b);
}

QVariantList MacroLogic::groupCode(const QVariantList &usages)
{
    QList<int> pressed;
    for (const QVariant &entry : usages)
        pressed << entry.toInt();
    return toList(ButtonFunctions::group({pressed.constData(), size_t(pressed.size())}));
}

namespace {

QStringList groupNames(const Code &code)
{
    QStringList parts;
    for (int bit = 0; bit < 8; ++bit) {
        // The second number is read as a bit mask, bit n naming usage 0xE0 + n. The third and
        // fourth numbers follow, when they are not zero.
        if (code[1] & (1 << bit))
            parts << MacroLogic::keyName(0xE0 + bit);
    }
    for (int i = 2; i < 4; ++i) {
        if (code[i] != 0)
            parts << MacroLogic::keyName(code[i]);
    }
    return parts;
}

} // namespace

QString MacroLogic::groupText(const QVariantList &code)
{
    // Joined with " + " here, whereas codeText joins the same names with "+".
    return groupNames(toCode(code)).join(QStringLiteral(" + "));
}

QVariantList MacroLogic::fireCode(int usage, int rate, int times)
{
    return toList(ButtonFunctions::fire(usage, rate, times));
}

QVariantList MacroLogic::fireRates()
{
    QVariantList rates;
    for (int rate : ButtonFunctions::fireRates())
        rates << rate;
    return rates;
}

QVariantList MacroLogic::macroCode(int runMode, int button)
{
    return toList(MacroBinding::code(runMode, button));
}

QVariantList MacroLogic::fixedFunctions()
{
    QVariantList list;
    for (const ButtonFunctions::Fixed &f : ButtonFunctions::fixedTable()) {
        list << QVariantMap{{QStringLiteral("type"), f.code[0]},
                            {QStringLiteral("menu"), f.menu},
                            {QStringLiteral("label"), QString::fromUtf8(f.label)},
                            {QStringLiteral("textIndex"), f.textIndex},
                            {QStringLiteral("hex"), codeToHex(toList(f.code))}};
    }
    return list;
}

QString MacroLogic::codeText(const QVariantList &code, const QStringList &labels,
                             const QString &macroName)
{
    const Code c = toCode(code);
    // The first number selects the kind: 1 names the key in c[1], 2 a group, and 4 the macro name
    // the caller passes in.
    switch (c[0]) {
    case 1:
        return keyName(c[1]);
    case 2:
        return groupNames(c).join(u'+');
    case 4:
        return macroName;
    case 0:
        // Only the exact none code gets the disabled label; any other type-0 code falls through to
        // the fixed-table lookup.
        if (c == ButtonFunctions::none)
            return labels.value(ButtonFunctions::disabledTextIndex, QStringLiteral("Disabled"));
        [[fallthrough]];
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        if (const ButtonFunctions::Fixed *f = ButtonFunctions::fixedOf(c)) {
            const QString label = labels.value(f->textIndex);
            // A label that is out of range or empty falls back to the table's built-in UTF-8
            // label.
            return label.isEmpty() ? QString::fromUtf8(f->label) : label;
        }
        // A code missing from the fixed table gives an empty text.
        return {};
    default:
        return {};
    }
}

QVariantList MacroLogic::builtInCode(int mode, int button)
{
    return toList(ButtonFunctions::builtIn(mode, button));
}

bool MacroLogic::isFixedButton(int button)
{
    return KeyRecords::isFixedByMouse(button);
}

QString MacroLogic::chooseOutcome(int button, const QVariantList &current,
                                  const QVariantList &chosen)
{
    const Code c = toCode(chosen);
    if (button == 0) {
        // Applies to button 0 only: a type-0 code with its third number in 0xF1 to 0xF4, or any
        // type from 3 to 8, gets "warn".
        const bool otherButton = c[0] == 0 && c[2] >= 0xF1 && c[2] <= 0xF4;
        if (otherButton || (c[0] >= 3 && c[0] <= 8))
            return QStringLiteral("warn");
    }
    // A type-4 code is never "same", so choosing a macro again still applies it.
    if (c[0] != 4 && c == toCode(current))
        return QStringLiteral("same");
    return QStringLiteral("apply");
}
