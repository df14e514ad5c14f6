#pragma once

// How the stored numbers of the DPI colours, the lift-off distance and the
// report rate become what the mouse receives and what people read. The pages
// and kairo-ctl both go through these.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

namespace SettingValues {

// "#rrggbb" (or any colour name) -> [r, g, b]; anything unreadable gives [0, 0, 0].
QVariantList colorToBytes(const QString &color);
// The eight stage colours the mouse receives: the six swatches, then white twice.
QVariantList stageColorBytes(const QStringList &swatches);

// The lift-off slider stores a position; the mouse takes a value, people read mm.
constexpr int lodFirstPosition = 3;
constexpr int lodLastPosition = 325;
int lodValue(double position);
QString lodText(double position);
// The first position whose text is `tenths` / 10 mm; none outside 3..20.
std::optional<int> lodPosition(int tenths);

// A stored number as the pages read it: its leading integer, else fallback.
int storedInt(const QVariant &value, int fallback);

// The pointer-speed and double-click sliders store a position; the desktop
// takes the index of the first breakpoint above it.
int breakpointIndex(double position);
// A stored position of exactly 174 is shown at 163 (pointer) or 161 (double click).
int shownPointerPosition(int stored);
int shownDoubleClickPosition(int stored);
// Wheel lines as the page keeps them: above 100 a page at a time (1000),
// below 1 or unreadable 2.
int wheelLines(int stored);

// The report rates in the order the profile stores them (0..3).
constexpr std::array<int, 4> reportRates{125, 250, 500, 1000};

} // namespace SettingValues
