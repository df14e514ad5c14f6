#pragma once

// A host profile reaching the mouse page by page, as a profile switch or a
// reset sends it: each page's values read as the page reads them (with its
// own defaults), stored back as the page keeps them, then sent. The window
// and kairo-ctl both send a profile through here.

#include "operations/storedprofile.h"

#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

class DeviceOperations;
class SettingsStore;

// The lighting page's presets: their names and the one shown.
struct LightPresets {
    QStringList names;
    int shown = 0;
};

// What the lighting page holds once it has read a preset: list position of
// the effect, speed, brightness, direction, the 15 block colours and the one
// chosen.
struct LightState {
    int effect = 0;
    int speed = 2;
    int brightness = 8;
    int direction = 0;
    QList<std::array<int, 3>> blocks{{255, 0, 0},     {255, 128, 0},  {255, 255, 0}, {128, 255, 0},
                                     {0, 255, 0},     {0, 255, 128},  {0, 255, 255}, {0, 128, 255},
                                     {0, 0, 255},     {128, 0, 255},  {255, 0, 255}, {255, 0, 128},
                                     {255, 255, 255}, {255, 160, 64}, {64, 160, 255}};
    int colourIndex = 0;
};

class ProfileSend
{
public:
    ProfileSend(DeviceOperations &operations, SettingsStore &store)
        : operations(operations)
        , store(store)
    {}

    // fromFactory: read the factory profile (a reset), store into the current one.
    // mode: the mode the window is in, which the matrices go with.
    void buttons(int mode, bool fromFactory);
    void reportRate(bool fromFactory);
    void dpi(bool fromFactory);
    // presets: those the page shows, or none for the profile's own.
    void lighting(bool fromFactory, const std::optional<LightPresets> &presets = std::nullopt);
    LightPresets lightPresets() const;
    LightState storedLighting(int preset, bool fromFactory = false) const;
    void system(bool fromFactory);
    // Gun mice start again from matrix 1 with the firmware's gun matrices.
    void restartGunMatrices();
    // The factory's three guns in the three slots, each a little stronger
    // than the last: stored in the gun table and sent.
    void resetGuns();

    // A switch to the current profile: the pages in the window's order.
    void everything(int mode);
    // The pages' part of a reset, after the profile became the factory's:
    // the factory values stored and sent, with the presets the window shows.
    void factoryReset(int mode, const LightPresets &presets);

    // The DPI page's and the button page's Save of what they hold.
    void storeAndSendDpi(const DpiStages &stages);
    using ButtonCodes = std::array<std::array<int, 4>, 16>;
    void storeAndSendButtons(int mode, const std::array<ButtonCodes, 2> &codes);

    // The firing periods of the guns in the three gun slots: the gun
    // matrices carry them.
    QVariantList gunPeriods();

private:
    DeviceOperations &operations;
    SettingsStore &store;
};
