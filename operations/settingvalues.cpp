#include "operations/settingvalues.h"

#include <QColor>

#include <cmath>

namespace SettingValues {

QVariantList colorToBytes(const QString &color)
{
    const QColor parsed = QColor::fromString(color);
    if (!parsed.isValid())
        return {0, 0, 0};
    return {parsed.red(), parsed.green(), parsed.blue()};
}

QVariantList stageColorBytes(const QStringList &swatches)
{
    QVariantList bytes;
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
    return 125 - int(std::floor((position - 3) * 35 / 322));
}

namespace {

int lodTenths(double position)
{
    return int(std::floor((position - 3) * 1.7 / 322 * 10)) + 3;
}

} // namespace

QString lodText(double position)
{
    return QString::number(lodTenths(position) / 10.0) + QStringLiteral("mm");
}

std::optional<int> lodPosition(int tenths)
{
    for (int position = lodFirstPosition; position <= lodLastPosition; ++position) {
        if (lodTenths(position) == tenths)
            return position;
    }
    return std::nullopt;
}

} // namespace SettingValues
