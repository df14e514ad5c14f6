/*
 * Translates between the text a person types for a button function and the four-number
 * ButtonFunctions::Code. parse tries, in order, disabled, a fixed function by window or machine
 * name, a fire function, and finally a key combination; each failure carries a message for the
 * user. text and machineName go the other way, choosing by the code's first number, so that what
 * show prints can be given back to set button.
 */
#include "core/ctl/ctlfunctions.h"

#include "operations/keynametable.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace kairo::ctl::functions {

using ButtonFunctions::Code;

namespace {

// The names people type for the left-hand modifiers.
int modifierAlias(const QString &name)
{
    // Compared case-insensitively. This is the last resort of keyUsage, so a name in the key table
    // always wins over an alias. No match returns 0, the same "no key" value keyUsage uses.
    static const QList<std::pair<QString, int>> aliases{
        {QStringLiteral("ctrl"), 0xE0},  {QStringLiteral("shift"), 0xE1},
        {QStringLiteral("alt"), 0xE2},   {QStringLiteral("win"), 0xE3},
        {QStringLiteral("super"), 0xE3}, {QStringLiteral("meta"), 0xE3}};
    for (const auto &[alias, usage] : aliases) {
        if (name.compare(alias, Qt::CaseInsensitive) == 0)
            return usage;
    }
    return 0;
}

int keyUsage(const QString &name)
{
    // Three lookups, in order. First an exact name from the table, where a nonzero result counts
    // as found. Then a case-insensitive match whose position indexes keyCode(). Finally a modifier
    // alias; 0 means no key.
    const QStringList &names = KeyNameTable::defaultKeyCodeStr();
    if (const int exact = KeyNameTable::codeOfName(names, name))
        return exact;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Relies on defaultKeyCodeStr() and keyCode() listing names and codes in the same order.
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return KeyNameTable::keyCode().at(i);
    }
    return modifierAlias(name);
}

QString keyName(int usage)
{
    return KeyNameTable::nameOfCode(KeyNameTable::defaultKeyCodeStr(), usage);
}

// Matches either the window label or the machine name, case-insensitively; the first entry in
// table order wins.
const ButtonFunctions::Fixed *fixedNamed(const QString &text)
{
    for (const ButtonFunctions::Fixed &f : ButtonFunctions::fixedTable()) {
        if (text.compare(QLatin1String(f.label), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String(f.machineName), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// "KP+" holds the separator: an empty part after a name belongs to it.
QStringList combinationParts(const QString &text)
{
    // Example: "Ctrl+KP+" splits into "Ctrl", "KP", "", and the trailing empty part joins the name
    // before it, giving "Ctrl", "KP+". A leading empty part has nothing to join, so "+A" keeps an
    // empty first part.
    QStringList parts;
    for (const QString &part : text.split(u'+')) {
        if (part.isEmpty() && !parts.isEmpty())
            parts.last() += u'+';
        else
            parts << part;
    }
    return parts;
}

Parsed fail(const QString &why)
{
    return {std::nullopt, why};
}

Parsed parseFire(const QString &text)
{
    // fire:KEY:PERIOD:TIMES must give exactly four parts, so more or fewer colons fail here. The
    // word before the first colon was already checked by parse.
    const QStringList parts = text.split(u':');
    if (parts.size() != 4)
        return fail(QStringLiteral("write a fire function as fire:KEY:PERIOD:TIMES"));
    const int usage = keyUsage(parts.at(1));
    if (usage == 0)
        return fail(QStringLiteral("no key is named \"%1\"").arg(parts.at(1)));
    bool periodRead = false;
    const int period = parts.at(2).toInt(&periodRead);
    const auto rates = ButtonFunctions::fireRates();
    // The period must equal one of the listed rates. The message lists all of them so the user can
    // choose one.
    if (!periodRead || std::find(rates.begin(), rates.end(), period) == rates.end()) {
        QStringList offered;
        for (int rate : rates)
            offered << QString::number(rate);
        return fail(QStringLiteral("the fire period must be one of %1 ms").arg(offered.join(u' ')));
    }
    bool timesRead = false;
    const int times = parts.at(3).toInt(&timesRead);
    // Counts run from 0 to 255, with 0 meaning endless, as the message says.
    if (!timesRead || times < 0 || times > 255)
        return fail(QStringLiteral("the fire count must be 0 (endless) to 255"));
    return {ButtonFunctions::fire(usage, period, times), {}};
}

Parsed parseCombination(const QString &text)
{
    QList<int> usages;
    for (const QString &part : combinationParts(text)) {
        // Each part is trimmed, so "Ctrl + Z" works. A single name such as "Z" is a one-key
        // combination.
        const int usage = keyUsage(part.trimmed());
        if (usage == 0)
            return fail(QStringLiteral("no function or key is named \"%1\"; "
                                       "\"kairo-ctl functions\" lists the functions")
                            .arg(part));
        usages << usage;
    }
    // Judging by how text() reads a group code, code[1] holds modifier bits and code[2] the first
    // key. When both are zero, nothing usable was packed and the combination is refused.
    const Code code = ButtonFunctions::group({usages.constData(), size_t(usages.size())});
    if (code[2] == 0 && code[1] == 0)
        return fail(QStringLiteral("a combination needs a key"));
    return {code, {}};
}

} // namespace

Parsed parse(const QString &text)
{
    // The order matters. disabled comes first, and a fixed name wins over a one-key combination of
    // the same text. Empty text is caught before parseCombination so that it gets its own message.
    if (text.compare(QLatin1String("disabled"), Qt::CaseInsensitive) == 0)
        return {ButtonFunctions::none, {}};
    if (const ButtonFunctions::Fixed *f = fixedNamed(text))
        return {f->code, {}};
    if (text.startsWith(QLatin1String("fire:"), Qt::CaseInsensitive))
        return parseFire(text);
    if (text.isEmpty())
        return fail(QStringLiteral("name a function; \"kairo-ctl functions\" lists them"));
    return parseCombination(text);
}

QString text(const Code &code, const QString &macroName)
{
    if (code == ButtonFunctions::none)
        return QStringLiteral("disabled");
    // Chosen by the code's first number. Other types fall through to the fixed table, and a code
    // that matches nothing prints its raw numbers in the code:a,b,c,d form.
    switch (code[0]) {
    case ButtonFunctions::fireType:
        return QStringLiteral("fire:%1:%2:%3").arg(keyName(code[1])).arg(code[2]).arg(code[3]);
    case ButtonFunctions::groupType: {
        QStringList keys;
        // Bit n of code[1] names modifier 0xE0+n, so bit 0 prints the name of 0xE0, which the
        // alias table calls ctrl. Modifiers come first, followed by code[2] and code[3] when they
        // are nonzero, all joined with "+".
        for (int bit = 0; bit < 8; ++bit) {
            if (code[1] & (1 << bit))
                keys << keyName(0xE0 + bit);
        }
        for (int i = 2; i < 4; ++i) {
            if (code[i] != 0)
                keys << keyName(code[i]);
        }
        return keys.join(u'+');
    }
    case ButtonFunctions::macroType:
        // The code does not carry the macro's name, so the caller supplies it; an empty name
        // prints as "macro:".
        return QStringLiteral("macro:") + macroName;
    default:
        break;
    }
    if (const ButtonFunctions::Fixed *f = ButtonFunctions::fixedOf(code))
        return QString::fromLatin1(f->label);
    return QStringLiteral("code:%1,%2,%3,%4").arg(code[0]).arg(code[1]).arg(code[2]).arg(code[3]);
}

QString machineName(const Code &code)
{
    if (code == ButtonFunctions::none)
        return QStringLiteral("disabled");
    // Same order of checks as text, but fire, combinations and macros give only their kind, not
    // their parameters.
    switch (code[0]) {
    case ButtonFunctions::fireType:
        return QStringLiteral("fire");
    case ButtonFunctions::groupType:
        return QStringLiteral("combination");
    case ButtonFunctions::macroType:
        return QStringLiteral("macro");
    default:
        break;
    }
    if (const ButtonFunctions::Fixed *f = ButtonFunctions::fixedOf(code))
        return QString::fromLatin1(f->machineName);
    // For a code that has no known type and is not in the fixed table.
    return QStringLiteral("unknown");
}

} // namespace kairo::ctl::functions
