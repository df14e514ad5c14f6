/*
 * Reads one host profile's QSettings, chosen as the current one, an indexed one or the factory
 * one. Each page's keys are turned into ready values, with the page defaults filling anything
 * missing or unreadable. The object only keeps a reference to the store's QSettings, so the store
 * must outlive it.
 */
#include "operations/storedprofile.h"

#include "operations/buttonfunctions.h"
#include "operations/settingvalues.h"
#include "settings/settingsstore.h"

namespace {

QStringList asList(const QVariant &value)
{
    return value.toStringList();
}

// Overlays the stored entries onto the defaults by position. Extra stored entries are ignored, a
// short list keeps the remaining defaults, and an unreadable entry keeps its default. For example,
// ["400", "x"] gives {400, 500, 750, ...}.
QList<int> intsOver(const QStringList &stored, QList<int> defaults)
{
    for (qsizetype i = 0; i < defaults.size() && i < stored.size(); ++i) {
        defaults[i] = SettingValues::storedInt(stored.at(i), defaults[i]);
    }
    return defaults;
}

} // namespace

StoredProfile::StoredProfile(SettingsStore &store, int index)
    : profile(index < 0 ? store.currentProfile() : store.profile(index))
{}

StoredProfile StoredProfile::factory(SettingsStore &store)
{
    return StoredProfile(store.factoryProfile());
}

int StoredProfile::integer(const QString &key, int fallback) const
{
    return SettingValues::storedInt(profile.value(key), fallback);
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
    // Eight red swatches are the default; only non-empty stored colours replace them, and entries
    // past the eighth are ignored.
    stages.colours = QStringList(8, QStringLiteral("#ff0000"));
    const QStringList colours = list(QStringLiteral("mouse/dpiColorArray"));
    for (qsizetype i = 0; i < stages.colours.size() && i < colours.size(); ++i) {
        if (!colours.at(i).isEmpty())
            stages.colours[i] = colours.at(i);
    }
    return stages;
}

std::array<std::array<int, 4>, 16> StoredProfile::buttons(int mode) const
{
    // Any mode other than 0 reads the second matrix group.
    const QString group =
        mode == 0 ? QStringLiteral("mouseKeyMatrix/") : QStringLiteral("mouseKeyMatrix2/");
    std::array<std::array<int, 4>, 16> codes{};
    for (int button = 0; button < 16; ++button) {
        const QStringList stored = list(group + QString::number(button));
        // A button with no stored list takes the built-in codes for its mode. A shorter list fills
        // its missing codes with 0.
        if (stored.isEmpty()) {
            codes[button] = ButtonFunctions::builtIn(mode, button);
            continue;
        }
        for (int i = 0; i < 4; ++i)
            codes[button][i] = SettingValues::storedInt(stored.value(i), 0);
    }
    return codes;
}
