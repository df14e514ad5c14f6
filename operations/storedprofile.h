#pragma once

// The settings of one host profile as the pages read them: a value the
// profile lacks is the page's own default, so kairo-ctl starts from what the
// window would show.

#include <QSettings>
#include <QString>
#include <QStringList>

#include <array>

class SettingsStore;

struct DpiStages {
    int count = 8;       // stages the profile has
    int inUse = 4;       // stages the mouse steps through
    QList<int> values;   // 8
    QList<int> enabled;  // 8, 1 or 0
    QStringList colours; // 8, "#rrggbb"
};

class StoredProfile
{
public:
    // profile: the store's index (0..9); -1 for the current one.
    StoredProfile(SettingsStore &store, int profile = -1);
    // The factory profile, as the pages read it for a reset.
    static StoredProfile factory(SettingsStore &store);

    int integer(const QString &key, int fallback) const;
    QStringList list(const QString &key) const;

    DpiStages dpiStages() const;
    int mode() const { return integer(QStringLiteral("mouse/mouseMode"), 0) == 1 ? 1 : 0; }
    const QSettings &settings() const { return profile; }
    // The 16 button codes of a mode (0 office, 1 game).
    std::array<std::array<int, 4>, 16> buttons(int mode) const;

private:
    explicit StoredProfile(QSettings &profile)
        : profile(profile)
    {}

    QSettings &profile;
};
