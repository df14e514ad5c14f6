/*
 * Reads one stored profile (the current one, or the one at a given index) for the command line. It
 * offers integer and list lookups with fallbacks, the DPI stages laid over factory defaults, and
 * each mode's sixteen four-value button codes.
 */
#include "core/ctl/ctlprofile.h"

#include "operations/buttonfunctions.h"
#include "settings/settingsstore.h"

namespace kairo::ctl {

namespace {

QStringList asList(const QVariant &value)
{
    return value.toStringList();
}

// Lays the stored numbers over the defaults. Only entries that parse replace a default, and the
// result keeps the defaults' length. For example, {"800","x"} over {250,500,…} gives {800,500,…}.
QList<int> intsOver(const QStringList &stored, QList<int> defaults)
{
    for (qsizetype i = 0; i < defaults.size() && i < stored.size(); ++i) {
        bool read = false;
        const int value = stored.at(i).trimmed().toInt(&read);
        if (read)
            defaults[i] = value;
    }
    return defaults;
}

} // namespace

// A negative index selects the current profile.
StoredProfile::StoredProfile(SettingsStore &store, int index)
    : profile(index < 0 ? store.currentProfile() : store.profile(index))
{}

int StoredProfile::integer(const QString &key, int fallback) const
{
    bool read = false;
    const int value = profile.value(key).toString().trimmed().toInt(&read);
    // Any value that is not an integer after trimming, an absent key included, yields fallback.
    return read ? value : fallback;
}

QStringList StoredProfile::list(const QString &key) const
{
    return asList(profile.value(key));
}

DpiStages StoredProfile::dpiStages() const
{
    DpiStages stages;
    stages.count = integer(QStringLiteral("mouse/dpiCount"), stages.count);
    stages.inUse = integer(QStringLiteral("mouse/currentDpiCount"), stages.inUse);
    stages.values = intsOver(list(QStringLiteral("mouse/dpiValueArray")),
                             {250, 500, 750, 1000, 1250, 1500, 1750, 2000});
    stages.enabled = intsOver(list(QStringLiteral("mouse/dpiEnableArray")), QList<int>(8, 1));
    stages.colours = QStringList(8, QStringLiteral("#ff0000"));
    const QStringList colours = list(QStringLiteral("mouse/dpiColorArray"));
    // Every colour starts red. A stored colour replaces it only when it is non-empty, and stored
    // colours beyond eight are ignored.
    for (qsizetype i = 0; i < stages.colours.size() && i < colours.size(); ++i) {
        if (!colours.at(i).isEmpty())
            stages.colours[i] = colours.at(i);
    }
    return stages;
}

std::array<std::array<int, 4>, 16> StoredProfile::buttons(int mode) const
{
    const QString group =
        mode == 0 ? QStringLiteral("mouseKeyMatrix/") : QStringLiteral("mouseKeyMatrix2/");
    std::array<std::array<int, 4>, 16> codes{};
    for (int button = 0; button < 16; ++button) {
        const QStringList stored = list(group + QString::number(button));
        // A button with nothing stored takes its built-in codes. A stored list that is short or
        // holds text that is not a number gives 0 for those places.
        if (stored.isEmpty()) {
            codes[button] = ButtonFunctions::builtIn(mode, button);
            continue;
        }
        for (int i = 0; i < 4; ++i)
            codes[button][i] = stored.value(i).trimmed().toInt();
    }
    return codes;
}

} // namespace kairo::ctl
