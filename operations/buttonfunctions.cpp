/*
 * Holds the fixed button functions in menu order and builds the codes whose numbers vary: fire,
 * key combinations and the built-in matrices. fixedOf finds a table row by comparing all four
 * numbers of a code. group folds a press-ordered list of usages into one code, and builtIn answers
 * for buttons the profile leaves empty, sharing its named codes with the table.
 */
#include "operations/buttonfunctions.h"

#include <algorithm>

namespace ButtonFunctions {

namespace {

// Named because builtIn's matrix reuses these besides the table; fixed14 and fixed15 appear only
// in builtIn.
constexpr Code leftKey{0x00, 0x00, 0xF0, 0x00};
constexpr Code rightKey{0x00, 0x00, 0xF1, 0x00};
constexpr Code middleKey{0x00, 0x00, 0xF2, 0x00};
constexpr Code forwardKey{0x00, 0x00, 0xF4, 0x00};
constexpr Code backKey{0x00, 0x00, 0xF3, 0x00};
constexpr Code dpiUp{0x05, 0x00, 0x01, 0x00};
constexpr Code dpiDown{0x05, 0x00, 0x02, 0x00};
constexpr Code oneGun{0x08, 0x00, 0x01, 0x00};
constexpr Code twoGun{0x08, 0x00, 0x02, 0x00};
constexpr Code doubleFire{0x00, 0xF0, 0x1E, 0x02};
constexpr Code fixed14{0xFF, 0x00, 0x01, 0x00};
constexpr Code fixed15{0xFF, 0x00, 0x02, 0x00};

// Each row: code, English label, textIndex (12 to 49, one more per row), menu category, stable
// machine name. The array's declared size must match the row count; doubleFire has type 0 yet sits
// in menu 1.
constexpr std::array<Fixed, 38> table{{
    {leftKey, "Left Key", 12, 0, "left"},
    {rightKey, "Right Key", 13, 0, "right"},
    {middleKey, "Middle Key", 14, 0, "middle"},
    {forwardKey, "Forward Key", 15, 0, "forward"},
    {backKey, "Back Key", 16, 0, "back"},
    {doubleFire, "Double Fire", 17, 1, "double-fire"},
    {dpiUp, "DPI+", 18, 5, "dpi-up"},
    {dpiDown, "DPI-", 19, 5, "dpi-down"},
    {{0x05, 0x00, 0x03, 0x00}, "DPI LOOP", 20, 5, "dpi-loop"},
    {{0x05, 0x00, 0x04, 0x00}, "Sniper Key", 21, 5, "sniper"},
    {{0x03, 0x00, 0x83, 0x01}, "Player", 22, 3, "media-player"},
    {{0x03, 0x00, 0xB5, 0x00}, "Next", 23, 3, "next-track"},
    {{0x03, 0x00, 0xB6, 0x00}, "Privous", 24, 3, "previous-track"},
    {{0x03, 0x00, 0xB7, 0x00}, "Stop", 25, 3, "stop"},
    {{0x03, 0x00, 0xE2, 0x00}, "Mute", 26, 3, "mute"},
    {{0x03, 0x00, 0xCD, 0x00}, "Play/Pause", 27, 3, "play-pause"},
    {{0x03, 0x00, 0xE9, 0x00}, "Volumn+", 28, 3, "volume-up"},
    {{0x03, 0x00, 0xEA, 0x00}, "Volumn-", 29, 3, "volume-down"},
    {{0x06, 0x00, 0x94, 0x01}, "My PC", 30, 6, "my-pc"},
    {{0x06, 0x00, 0x23, 0x02}, "Index", 31, 6, "home-page"},
    {{0x06, 0x00, 0x21, 0x02}, "Search", 32, 6, "search"},
    {{0x06, 0x04, 0x2C, 0x1B}, "Max", 33, 6, "maximize"},
    {{0x06, 0x04, 0x2C, 0x11}, "Min", 34, 6, "minimize"},
    {{0x06, 0x00, 0xE3, 0x07}, "Desktop", 35, 6, "desktop"},
    {{0x06, 0x00, 0xE3, 0x15}, "Run", 36, 6, "run"},
    {{0x07, 0x00, 0xE0, 0x11}, "New", 37, 7, "new"},
    {{0x07, 0x00, 0xE0, 0x1B}, "Cut", 38, 7, "cut"},
    {{0x07, 0x00, 0xE0, 0x06}, "Copy", 39, 7, "copy"},
    {{0x07, 0x00, 0xE0, 0x19}, "Paste", 40, 7, "paste"},
    {{0x07, 0x00, 0xE0, 0x16}, "Save", 41, 7, "save"},
    {{0x07, 0x00, 0xE0, 0x13}, "Print", 42, 7, "print"},
    {{0x07, 0x00, 0xE0, 0x09}, "Find", 43, 7, "find"},
    {{0x07, 0x00, 0xE0, 0x1C}, "Redo", 44, 7, "redo"},
    {{0x07, 0x00, 0xE0, 0x1D}, "Undo", 45, 7, "undo"},
    {{0x07, 0x00, 0xE0, 0x04}, "Select All", 46, 7, "select-all"},
    {oneGun, "One Gun", 47, 8, "one-gun"},
    {twoGun, "Two Gun", 48, 8, "two-gun"},
    {{0x08, 0x00, 0x03, 0x00}, "Three Gun", 49, 8, "three-gun"},
}};

} // namespace

std::span<const Fixed> fixedTable()
{
    return table;
}

const Fixed *fixedOf(const Code &code)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const Fixed &f) { return f.code == code; });
    // No row has type 1, 2 or 4, so fire, group and macro codes always give nullptr.
    return found == table.end() ? nullptr : &*found;
}

bool isModifier(int usage)
{
    // The eight modifier usages; group turns each into one bit of the second number.
    return usage >= 0xE0 && usage <= 0xE7;
}

Code fire(int usage, int rate, int times)
{
    // The usage, rate and times go into the code as given, unchecked.
    return {fireType, usage, rate, times};
}

Code group(std::span<const int> usages)
{
    Code code{groupType, 0, 0, 0};
    int keys = 0;
    for (int usage : usages) {
        // Zero and negative entries are skipped.
        if (usage <= 0)
            continue;
        // Example: 0xE1 sets bit 1, adding 2.
        if (isModifier(usage))
            code[1] |= 1 << (usage - 0xE0);
        else if (keys < 2 && (keys == 0 || code[2] != usage))
            code[2 + keys++] = usage;
    }
    return code;
}

std::span<const int> fireRates()
{
    // The dialog offers these in this order; fire does not check its rate against them.
    static constexpr std::array<int, 14> rates{10, 20, 30,  40,  50,  60,  70,
                                               80, 90, 100, 120, 150, 200, 250};
    return rates;
}

Code builtIn(int mode, int button)
{
    // Buttons 8 to 13 hold nothing; game mode differs only on buttons 5 and 6.
    static constexpr std::array<Code, 16> office{
        leftKey, rightKey, middleKey, forwardKey, backKey, dpiUp, dpiDown, doubleFire,
        none,    none,     none,      none,       none,    none,  fixed14, fixed15};
    // Out-of-range buttons return before the array is indexed.
    if (button < 0 || button > 15)
        return none;
    // Any mode other than 0 counts as game mode.
    if (mode != 0 && button == 5)
        return oneGun;
    if (mode != 0 && button == 6)
        return twoGun;
    return office[button];
}

} // namespace ButtonFunctions
