/*
 * Converts stored setting numbers into what the mouse, the desktop and the pages use. Colours
 * become RGB bytes, and lift-off slider positions become device values and millimetre text.
 * Pointer and double-click positions become breakpoint indices, and stored text becomes integers
 * through storedInt, the parser the rest of the program relies on. All functions are stateless.
 */
#include "operations/settingvalues.h"

#include <QColor>

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace SettingValues {

QVariantList colorToBytes(const QString &color)
{
    const QColor parsed = QColor::fromString(color);
    // Any unparsable colour, including an empty string, gives black.
    if (!parsed.isValid())
        return {0, 0, 0};
    return {parsed.red(), parsed.green(), parsed.blue()};
}

QVariantList stageColorBytes(const QStringList &swatches)
{
    QVariantList bytes;
    // Always eight RGB triples, 24 values. A missing swatch is read as empty text and so sends
    // black, while stages 7 and 8 are white.
    for (int stage = 0; stage < 8; ++stage) {
        if (stage < 6)
            bytes << colorToBytes(swatches.value(stage));
        else
            bytes << 255 << 255 << 255;
    }
    return bytes;
}

int lodValue(double position)
{
    // Position 3 gives 125, and the value falls by one for about every 9.2 positions.
    return 125 - int(std::floor((position - 3) * 35 / 322));
}

namespace {

int lodTenths(double position)
{
    // Position 3 gives 3 tenths. Position 200 gives floor(197 * 1.7 / 322 * 10) + 3 = 10 + 3 = 13,
    // which is 1.3 mm.
    return int(std::floor((position - 3) * 1.7 / 322 * 10)) + 3;
}

} // namespace

QString lodText(double position)
{
    return QString::number(lodTenths(position) / 10.0) + QStringLiteral("mm");
}

std::optional<int> lodPosition(int tenths)
{
    // A linear scan, so the lowest slider position showing that text wins.
    for (int position = lodFirstPosition; position <= lodLastPosition; ++position) {
        if (lodTenths(position) == tenths)
            return position;
    }
    return std::nullopt;
}

int storedInt(const QVariant &value, int fallback)
{
    // Skips leading whitespace and takes an optional sign and digits: "12px" gives 12 and "3.7"
    // gives 3. "abc", empty text and digits that overflow int all give the fallback.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(value.toString());
    bool read = false;
    const int number = match.hasMatch() ? match.captured(1).toInt(&read) : 0;
    return read ? number : fallback;
}

int breakpointIndex(double position)
{
    static constexpr std::array<double, 11> breakpoints{4,   37,  70,  104, 138, 172,
                                                        205, 239, 272, 305, 338};
    // Returns the index of the first breakpoint above the position: 170 gives 5 (below 172), and a
    // position under 4 gives 0.
    for (size_t i = 0; i < breakpoints.size(); ++i) {
        if (position < breakpoints[i])
            return int(i);
    }
    return 0;
}

int shownPointerPosition(int stored)
{
    return stored == 174 ? 163 : stored;
}

int shownDoubleClickPosition(int stored)
{
    return stored == 174 ? 161 : stored;
}

int wheelLines(int stored)
{
    // 150 gives 1000, while 0 or a negative count gives 2; 1..100 stay as stored.
    if (stored > 100)
        return 1000;
    return stored < 1 ? 2 : stored;
}

} // namespace SettingValues
