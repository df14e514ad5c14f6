/*
 * Computes geometry and value conversions for the settings pages: knob positions and their
 * snapping to scale stops, DPI from a knob, colour strings, hue-wheel angles, zoom ratios and the
 * normalising of typed numbers. The rest are thin forwards to SettingValues, the family check and
 * the name-list helpers. Nothing keeps state, so QML may call these in any order. Knob positions
 * are pixels from the track's left edge, with a quarter button height kept free at each end.
 */
#include "modules/qml/logic/scenelogic.h"

#include "device/family.h"
#include "operations/settingvalues.h"
#include "settings/namelists.h"

#include <QColor>
#include <QStringList>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The layout's reference size; zoomRates divides the window's size by it.
constexpr double designWidth = 1280;
constexpr double designHeight = 720;

QVariantMap knobAt(double x, int index)
{
    return {{QStringLiteral("x"), x}, {QStringLiteral("index"), index}};
}

// JavaScript's Math.round: halves go up, toward +infinity, where std::round
// takes them away from zero.
double roundHalfUp(double value)
{
    // Example: -2.5 has floor -3 and a fraction of 0.5, so it gives -2, where std::round gives -3.
    const double below = std::floor(value);
    return value - below >= 0.5 ? below + 1 : below;
}

} // namespace

double SceneLogic::knobMin(int btnH)
{
    return btnH / 4.0;
}

double SceneLogic::knobMax(double width, int btnH)
{
    // Example: width 300, btnH 40 gives 300 - 40 - 10 = 250.
    return width - btnH - btnH / 4.0;
}

double SceneLogic::clampKnob(double x, double width, int btnH)
{
    // The upper bound is raised to knobMin when the track is too narrow, since std::clamp needs
    // its low bound not above its high one.
    return std::clamp(x, knobMin(btnH), std::max(knobMin(btnH), knobMax(width, btnH)));
}

double SceneLogic::segmentPitch(double width, int btnH, int segment)
{
    if (segment <= 0)
        return 0;
    // The travel between the two quarter-height margins, less the knob's width, split evenly;
    // width 300, btnH 40, 10 segments gives (300 - 40 - 20) / 10 = 24, so stop 10 lands on
    // knobMax, 250.
    return (width - btnH - btnH / 4.0 - btnH / 4.0) / segment;
}

double SceneLogic::segmentPosition(double width, int btnH, int segment, int index)
{
    return btnH / 4.0 + segmentPitch(width, btnH, segment) * index;
}

int SceneLogic::segmentCorrection(int segment, int index)
{
    // Per-stop pixel offsets added after snapping: a 10-segment scale uses its eleven entries, one
    // per stop, any other count the six-entry table, and indices outside a table add 0.
    static constexpr std::array<int, 11> ten{-3, -6, -4, -3, -2, -1, 0, 1, 3, 4, 3};
    static constexpr std::array<int, 6> other{-3, -4, -2, 0, 3, 3};
    if (segment == 10)
        return index >= 0 && index < int(ten.size()) ? ten[size_t(index)] : 0;
    return index >= 0 && index < int(other.size()) ? other[size_t(index)] : 0;
}

QVariantMap SceneLogic::clickTarget(double pointerX, double width, int btnH, int segment,
                                    bool isScale)
{
    // The knob's left edge is put half a button height left of the pointer, then kept inside the
    // travel.
    const double target = clampKnob(pointerX - btnH / 2.0, width, btnH);
    if (!isScale)
        return knobAt(target, -1);
    // The first stop at or past the target wins, so a click snaps rightwards; stops 10, 34, 58 and
    // a target of 40 give index 2. Past every earlier stop the index stays segment, the last one.
    int index = segment;
    for (int i = 0; i < segment; ++i) {
        if (segmentPosition(width, btnH, segment, i) >= target) {
            index = i;
            break;
        }
    }
    return knobAt(segmentPosition(width, btnH, segment, index) + segmentCorrection(segment, index),
                  index);
}

QVariantMap SceneLogic::releaseTarget(double x, double width, int btnH, int segment)
{
    int index = segment;
    for (int i = 0; i < segment; ++i) {
        // The extra pixel lets a knob one pixel past a stop still snap to it: a release at 35 with
        // stops 10, 34, 58 gives index 1.
        if (segmentPosition(width, btnH, segment, i) + 1 >= x) {
            index = i;
            break;
        }
    }
    return knobAt(segmentPosition(width, btnH, segment, index) + segmentCorrection(segment, index),
                  index);
}

int SceneLogic::ratioToKnob(double ratio, double width, int btnH)
{
    // btnH / 4 is integer division here, unlike knobMin; width 218, ratio 0.5, btnH 40 gives 100 +
    // 10 + 1 = 111.
    return int((width - 18) * ratio) + btnH / 4 + 1;
}

int SceneLogic::dropDownDuration(int rows)
{
    // Longer lists open faster: 3 rows take 150 ms, 10 rows 80 ms.
    return 180 - 10 * rows;
}

QVariantMap SceneLogic::zoomRates(double width, double height)
{
    // Example: 1600 × 720 gives min 1.0 and max 1.25.
    const double x = width / designWidth;
    const double y = height / designHeight;
    return {{QStringLiteral("min"), std::min(x, y)}, {QStringLiteral("max"), std::max(x, y)}};
}

double SceneLogic::roundDecimal(double value, int precision)
{
    // Rounds twice, first to one more digit, then to the wanted ones: 0.149 at precision 1 goes
    // 14.9 → 15 → 1.5 → 2 → 0.2, where one rounding would give 0.1.
    const double scaled = roundHalfUp(value * std::pow(10.0, precision + 1));
    return roundHalfUp(scaled / 10) / std::pow(10.0, precision);
}

namespace {
const QStringList &languageCodes()
{
    static const QStringList codes{QStringLiteral("English"),
                                   QStringLiteral("ChineseSimplified"),
                                   QStringLiteral("ChineseTraditional"),
                                   QStringLiteral("German"),
                                   QStringLiteral("French"),
                                   QStringLiteral("Italian"),
                                   QStringLiteral("Spanish")};
    return codes;
}
} // namespace

int SceneLogic::languageIndex(const QString &language)
{
    // -1 for a name not in the list.
    return int(languageCodes().indexOf(language));
}

QString SceneLogic::languageCode(int index)
{
    // An index outside the list gives an empty string.
    return languageCodes().value(index);
}

int SceneLogic::dpiFromKnob(double knobX, int minDPI, int maxDPI, int dpiBase, double sliderWidth)
{
    // A zero step or a slider no wider than its 18-pixel margin would divide by zero or by a
    // negative span, so the minimum comes back.
    if (dpiBase <= 0 || sliderWidth <= 18)
        return minDPI;
    const double raw = (knobX - 3) * (maxDPI - minDPI) / (sliderWidth - 18) + minDPI;
    // Rounded down to a step: knobX 103, range 100 to 16000, width 218 gives 100 × 15900 / 200 +
    // 100 = 8050, then 8000 with a step of 100.
    return int(std::floor(raw / dpiBase)) * dpiBase;
}

int SceneLogic::dpiStep(int value, int delta, int minDPI, int maxDPI)
{
    const int next = value + delta;
    // A step leaving the range is dropped, not clipped: 15950 + 100 with a maximum of 16000 stays
    // 15950.
    return next < minDPI || next > maxDPI ? value : next;
}

double SceneLogic::dpiRatio(int value, int minDPI, int maxDPI)
{
    // A flat range gives 0 instead of dividing by zero.
    if (maxDPI <= minDPI)
        return 0;
    return double(value - minDPI) / (maxDPI - minDPI);
}

QVariantList SceneLogic::colorToBytes(const QString &color)
{
    return SettingValues::colorToBytes(color);
}

QString SceneLogic::bytesToColor(int red, int green, int blue)
{
    // Each channel is clamped to 0..255 and written as two lowercase hex digits: (255, 8, 0) gives
    // #ff0800.
    auto hex = [](int v) {
        return QStringLiteral("%1").arg(std::clamp(v, 0, 255), 2, 16, QLatin1Char('0'));
    };
    return QLatin1Char('#') + hex(red) + hex(green) + hex(blue);
}

QVariantList SceneLogic::stageColorBytes(const QStringList &swatches)
{
    return SettingValues::stageColorBytes(swatches);
}

QString SceneLogic::hueColor(double degrees)
{
    // fmod keeps the sign, so -30 stays -30 here and is moved to 330.
    double hue = std::fmod(degrees, 360.0);
    if (hue < 0)
        hue += 360.0;
    // Full saturation and value, so only the hue varies: 120 gives #00ff00.
    const QColor color = QColor::fromHsvF(float(hue / 360.0), 1.0f, 1.0f);
    return bytesToColor(color.red(), color.green(), color.blue());
}

double SceneLogic::hueAngle(double x, double y, double cx, double cy)
{
    // Screen y grows downwards; the wheel's hues run anticlockwise from red at 3 o'clock.
    double degrees = qRadiansToDegrees(std::atan2(cy - y, x - cx));
    // atan2 gives -180..180; shifting negatives makes a point straight below the centre 270.
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

int SceneLogic::breakpointIndex(double position)
{
    return SettingValues::breakpointIndex(position);
}

int SceneLogic::lodValue(double position)
{
    return SettingValues::lodValue(position);
}

QString SceneLogic::lodText(double position)
{
    return SettingValues::lodText(position);
}

int SceneLogic::shownPointerPosition(int stored)
{
    return SettingValues::shownPointerPosition(stored);
}

int SceneLogic::shownDoubleClickPosition(int stored)
{
    return SettingValues::shownDoubleClickPosition(stored);
}

QString SceneLogic::wheelLinesText(const QString &text)
{
    bool ok = false;
    const int lines = text.trimmed().toInt(&ok);
    // Surrounding blanks are trimmed and leading zeros dropped, so " 05" gives "5"; anything not a
    // whole number, or below 1, becomes "2".
    return !ok || lines < 1 ? QStringLiteral("2") : QString::number(lines);
}

QString SceneLogic::rectInputText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return !ok || value < 1 ? QStringLiteral("0") : QString::number(value);
}

bool SceneLogic::isSecondFamily(const QString &icType)
{
    return familyOf(icType) == Family::Second;
}

QStringList SceneLogic::storedList(const QVariant &value)
{
    // Drops the placeholder entry from the stored list; listToStore adds it back, so the two are
    // used as a pair around the store.
    return kairo::names::withoutPlaceholder(value.toStringList());
}

QStringList SceneLogic::listToStore(const QStringList &list)
{
    return kairo::names::withPlaceholder(list);
}

QString SceneLogic::periodText(int period)
{
    return QString::number(period) + QStringLiteral("MS");
}

int SceneLogic::periodFromText(const QString &text)
{
    // periodText(20) gives "20MS" and its two leading digits read back as 20; a text of three
    // characters or fewer, such as "8MS", takes one digit.
    const int digits = text.size() > 3 ? 2 : 1;
    return text.left(digits).toInt();
}
