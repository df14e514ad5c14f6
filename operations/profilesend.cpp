/*
 * Sends one host profile to the mouse page by page. Each page method reads its values from the
 * factory profile when fromFactory is set and from the current profile otherwise, with the page's
 * own defaults wherever a value is missing or unreadable. Most methods then write the normalised
 * values back through the store before calling the matching DeviceOperations member. everything
 * and factoryReset run buttons, report rate, DPI, lighting and system in that order, and in mode 1
 * they restart the gun matrices afterwards. Lighting keys are per preset, chosen by the shown
 * preset number. The gun periods from the gun table travel with the button matrices.
 */
#include "operations/profilesend.h"

#include "operations/deviceoperations.h"
#include "operations/settingvalues.h"
#include "settings/guntable.h"
#include "settings/namelists.h"
#include "settings/settingsstore.h"

#include <algorithm>

namespace {

// Bounds the preset count read from the store, and the default names that freeLightName tries.
constexpr int maxLightPresets = 4;
// Each preset holds this many RGB blocks, so a colour list needs 3 * 15 = 45 values.
constexpr int lightBlocks = 15;

QVariantList variants(const QList<int> &values)
{
    QVariantList list;
    for (int value : values)
        list << value;
    return list;
}

int clamped(const QVariant &value, int low, int high, int fallback)
{
    return std::clamp(SettingValues::storedInt(value, fallback), low, high);
}

// Preset 0 (or a negative one) uses the bare key, for example "mouseLight/lightValue". Preset 2
// uses "mouseLight/lightValue2".
QString lightKey(const char *base, int preset)
{
    return QStringLiteral("mouseLight/") + QLatin1String(base)
           + (preset > 0 ? QString::number(preset) : QString());
}

QString defaultLightName(int number)
{
    return QStringLiteral("BACKLIGHT %1").arg(number);
}

// The first "BACKLIGHT n" no preset is called yet.
QString freeLightName(const QStringList &names)
{
    // Tries "BACKLIGHT 1" to "BACKLIGHT 4" in order and returns the first one not in names.
    for (int n = 1; n <= maxLightPresets; ++n) {
        if (!names.contains(defaultLightName(n)))
            return defaultLightName(n);
    }
    // Reached only when all four default names are taken. With four names it gives "BACKLIGHT 5",
    // which is not checked against names.
    return defaultLightName(int(names.size()) + 1);
}

// Effect code 4 is not offered, so the list of effects skips it.
int effectPosition(const QVariant &code)
{
    // A missing or unreadable code (-1) and any negative code show as the first effect.
    const int c = SettingValues::storedInt(code, -1);
    if (c < 0)
        return 0;
    // Codes 0..3 keep their position, and codes above 4 move down one: 5 becomes 4 and 6 becomes
    // 5. Anything higher is capped at 5, and code 4 itself lands on 3.
    return std::min(5, c < 4 ? c : c - 1);
}

int effectCode(int position)
{
    // Inverse of effectPosition on positions 0..5, with positions outside that range clamped
    // first. Position 4 gives code 5 and position 5 gives code 6, so code 4 is never produced.
    const int p = std::clamp(position, 0, 5);
    return p < 4 ? p : p + 1;
}

// Starts from the LightState defaults, and each group of fields is replaced only when its stored
// data is long enough. This lets a partly stored preset keep the page defaults for the rest.
LightState readLighting(SettingsStore &store, int preset, bool fromFactory)
{
    LightState light;
    const QVariantList values = store.getDataList(lightKey("lightValue", preset), fromFactory);
    const QVariantList colours = store.getDataList(lightKey("colorValue", preset), fromFactory);
    const QVariant index = store.getData(lightKey("colorIndex", preset), fromFactory);
    // Fewer than four values leave effect, speed, brightness and direction all at their defaults.
    // Each value present is clamped to the page's slider range.
    if (values.size() >= 4) {
        light.effect = effectPosition(values.at(0));
        light.speed = clamped(values.at(1), 0, 5, light.speed);
        light.brightness = clamped(values.at(2), 0, 10, light.brightness);
        light.direction = clamped(values.at(3), 0, 1, light.direction);
    }
    // The stored colours replace all 15 default blocks together or not at all. Each channel is
    // clamped to 0..255, and an unreadable channel becomes 0.
    if (colours.size() >= lightBlocks * 3) {
        for (int b = 0; b < lightBlocks; ++b) {
            for (int c = 0; c < 3; ++c)
                light.blocks[b][c] =
                    std::clamp(SettingValues::storedInt(colours.at(3 * b + c), 0), 0, 255);
        }
    }
    // The index must stay within 0..14, because lighting() uses it to pick a block with at().
    light.colourIndex = clamped(index, 0, lightBlocks - 1, light.colourIndex);
    return light;
}

} // namespace

LightState ProfileSend::storedLighting(int preset, bool fromFactory) const
{
    return readLighting(store, preset, fromFactory);
}

// A slot with no chosen gun falls back to the gun numbered like the slot, so slots 0, 1 and 2 give
// guns 0, 1 and 2. The period is field 2 of that gun's record. It is 10 when the record is missing
// or short, as happens when there is no table file.
QVariantList ProfileSend::gunPeriods()
{
    GunTable guns(store);
    const QStringList chosen =
        store.getGlobalData(QStringLiteral("mouse/selectGun")).toStringList();
    QVariantList periods;
    for (int slot = 0; slot < 3; ++slot) {
        const int gun = SettingValues::storedInt(chosen.value(slot), slot);
        periods << SettingValues::storedInt(guns.getGunData(gun).value(2), 10);
    }
    return periods;
}

void ProfileSend::storeAndSendButtons(int mode, const std::array<ButtonCodes, 2> &codes)
{
    // Each mode becomes 64 values, 16 buttons of 4 codes each, laid out button by button.
    QVariantList flat[2];
    for (int m = 0; m < 2; ++m) {
        for (const auto &code : codes[m])
            for (int value : code)
                flat[m] << value;
    }
    const QVariantList periods = gunPeriods();
    // The batch stays in scope until the function returns, so it covers the matrix call.
    const SettingsStore::Batch batch(store);
    operations.buttons.mouseSetKeyMatrix(mode, flat[0], flat[1], true, periods);
}

void ProfileSend::buttons(int mode, bool fromFactory)
{
    // Both modes' matrices are sent on every call; mode tells the mouse which mode the window is
    // in.
    const StoredProfile profile =
        fromFactory ? StoredProfile::factory(store) : StoredProfile(store);
    storeAndSendButtons(mode, {profile.buttons(0), profile.buttons(1)});
}

void ProfileSend::reportRate(bool fromFactory)
{
    const int stored = SettingValues::storedInt(
        store.getData(QStringLiteral("mouse/reportRate"), fromFactory), -1);
    // Only stored values 0..3 are kept; anything else, including a missing value (-1), becomes 3.
    // The header's reportRates table lists 1000 at position 3.
    operations.dpi.mouseSetReportRate(uchar(stored >= 0 && stored < 4 ? stored : 3));
}

void ProfileSend::storeAndSendDpi(const DpiStages &stages)
{
    // A store without a sensor type sends "3320".
    const QString sensor = store.getGlobalData(QStringLiteral("mouse/sensorType")).toString();
    const QVariantList values = variants(stages.values);
    // Only the first eight enable flags are stored and sent, while the values go as they are.
    const QVariantList enables = variants(stages.enabled.mid(0, 8));
    store.setDataList(QStringLiteral("mouse/dpiValueArray"), values);
    store.setData(QStringLiteral("mouse/currentDpiCount"), stages.inUse);
    store.setDataList(QStringLiteral("mouse/dpiEnableArray"), enables);
    // The number of stages in use goes to the mouse as the stage count.
    operations.dpi.mouseSetDpi(stages.inUse, sensor.isEmpty() ? QStringLiteral("3320") : sensor,
                               values, enables);
    QVariantList swatches;
    // Only the first six colours are stored. stageColorBytes fills stages 7 and 8 with white.
    for (const QString &colour : stages.colours.mid(0, 6))
        swatches << colour;
    store.setDataList(QStringLiteral("mouse/dpiColorArray"), swatches);
    operations.lighting.mouseSetRGBColor(1,
                                         SettingValues::stageColorBytes(stages.colours.mid(0, 6)));
}

void ProfileSend::dpi(bool fromFactory)
{
    const StoredProfile profile =
        fromFactory ? StoredProfile::factory(store) : StoredProfile(store);
    const DpiStages stages = profile.dpiStages();
    // The page shows no more than eight stages, and sends none of a profile with more.
    if (stages.count > 8)
        return;
    storeAndSendDpi(stages);
}

LightPresets ProfileSend::lightPresets() const
{
    // The preset count comes from the current profile only and is clamped to 1..4, with 1 when it
    // is unreadable.
    const int count =
        clamped(store.getData(QStringLiteral("mouse/lightCount"), false), 1, maxLightPresets, 1);
    const QStringList stored = kairo::names::withoutPlaceholder(
        QVariant(store.getDataList(QStringLiteral("mouseLight/lightName"), false)).toStringList());
    LightPresets presets;
    // A stored non-empty name is kept, and any other slot takes the first default name not yet
    // used by earlier slots. For example, stored ["Red"] with count 3 gives "Red", "BACKLIGHT 1",
    // "BACKLIGHT 2".
    for (int i = 0; i < count; ++i)
        presets.names << (i < stored.size() && !stored.at(i).isEmpty()
                              ? stored.at(i)
                              : freeLightName(presets.names));
    // The shown preset is clamped into the list, so it always names an existing preset.
    presets.shown =
        clamped(store.getData(QStringLiteral("mouseLight/lightNo"), false), 0, count - 1, 0);
    return presets;
}

void ProfileSend::lighting(bool fromFactory, const std::optional<LightPresets> &shownPresets)
{
    // The window passes the presets it shows during a reset; otherwise the profile's own are read.
    const LightPresets presets = shownPresets ? *shownPresets : lightPresets();
    // The shown preset's values are read from the chosen source, then written into the current
    // profile below under the same preset's keys.
    const LightState light = readLighting(store, presets.shown, fromFactory);
    const int effect = effectCode(light.effect);
    QVariantList colours;
    for (const auto &block : light.blocks)
        colours << block[0] << block[1] << block[2];
    store.setData(QStringLiteral("mouseLight/lightNo"), presets.shown);
    store.setData(QStringLiteral("mouseLight/lightCount"), presets.names.size());
    store.setData(lightKey("colorIndex", presets.shown), light.colourIndex);
    // The effect is stored as the mouse's code, not the list position, so the next readLighting
    // maps it back.
    store.setDataList(lightKey("lightValue", presets.shown),
                      QVariantList{effect, light.speed, light.brightness, light.direction});
    store.setDataList(lightKey("colorValue", presets.shown), colours);
    QVariantList names;
    for (const QString &name : kairo::names::withPlaceholder(presets.names))
        names << name;
    store.setDataList(QStringLiteral("mouseLight/lightName"), names);
    // Only the chosen block's colour reaches the mouse, repeated for all 15 blocks. The other
    // blocks are stored but not sent.
    const auto &chosen = light.blocks.at(light.colourIndex);
    QVariantList rgb;
    for (int b = 0; b < lightBlocks; ++b)
        rgb << chosen[0] << chosen[1] << chosen[2];
    // Brightness 0..10 is scaled to 0..50 for the mouse; the default 8 sends 40.
    operations.lighting.mouseSetLedType(uchar(effect), uchar(light.brightness * 5),
                                        uchar(light.speed), uchar(light.direction), rgb);
}

void ProfileSend::system(bool fromFactory)
{
    // Reads "mouse/<key>" from the factory or the current profile, with the given fallback for a
    // missing or unreadable value.
    const auto stored = [this, fromFactory](const char *key, int fallback) {
        return SettingValues::storedInt(
            store.getData(QStringLiteral("mouse/") + QLatin1String(key), fromFactory), fallback);
    };
    // A stored 174 becomes 163 (161 for double click), and that mapped value is both stored back
    // and used for the breakpoint index.
    const int pointer = SettingValues::shownPointerPosition(stored("mouseRate", 170));
    const int doubleClick = SettingValues::shownDoubleClickPosition(stored("doubleRate", 170));
    const int lod = stored("lod", 3);
    const bool lodEnabled = stored("lodEn", 1) == 1;
    // Normalised like the page: above 100 becomes 1000 and below 1 becomes 2.
    const int lines = SettingValues::wheelLines(stored("scrollRate", 3));
    store.setData(QStringLiteral("mouse/mouseRate"), pointer);
    store.setData(QStringLiteral("mouse/doubleRate"), doubleClick);
    store.setData(QStringLiteral("mouse/lod"), lod);
    store.setData(QStringLiteral("mouse/lodEn"), lodEnabled ? 1 : 0);
    store.setData(QStringLiteral("mouse/scrollRate"), lines);
    // Position 170 (the default) lies below breakpoint 172, so it sends index 5.
    operations.pointer.mouseSetCursorSpeed(uint(SettingValues::breakpointIndex(pointer)));
    operations.pointer.mouseSetDoubleClickSpeed(uint(SettingValues::breakpointIndex(doubleClick)));
    operations.pointer.mouseSetVerticalScrollLines(uint(lines));
    // The default lift-off position 3 sends 125.
    operations.dpi.mouseSetLodValue(uchar(SettingValues::lodValue(lod)), lodEnabled ? 1 : 0);
}

void ProfileSend::restartGunMatrices()
{
    operations.buttons.mouseSwitchKeyMatrix(1);
    operations.buttons.mouseResetKeyMatrix();
}

void ProfileSend::resetGuns()
{
    // The three slots point at guns 0, 1 and 2 again before their records are rewritten.
    store.setGlobalData(QStringLiteral("mouse/selectGun"), QVariantList{0, 1, 2});
    GunTable guns(store);
    const QStringList aims{QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("8")};
    for (int gun = 0; gun < 3; ++gun) {
        QVariantList record = guns.getGunData(gun);
        // A missing gun, or a record with fewer than six fields, starts again from the built-in
        // record.
        if (record.size() < 6)
            record = GunTable::builtInRecord(gun);
        // Field 4 gets 5, 7 and 8 for the three guns, and field 2 (the period) gets 9 for all of
        // them.
        record[4] = aims.at(gun);
        record[2] = QStringLiteral("9");
        // The send below does not depend on whether this save succeeded.
        guns.mouseSaveGundata(gun, record);
        const auto number = [&record](int field) {
            return SettingValues::storedInt(record.at(field), 0);
        };
        // Gun numbers go to the mouse as 1..3, with record fields 5, 3 and 4 in that order; an
        // unreadable field sends 0.
        operations.guns.mouseSendGundata(gun + 1, {number(5), number(3), number(4)});
    }
}

void ProfileSend::everything(int mode)
{
    buttons(mode, false);
    reportRate(false);
    dpi(false);
    lighting(false);
    system(false);
    // The game mode's matrices start again from the first.
    if (mode == 1)
        restartGunMatrices();
}

void ProfileSend::factoryReset(int mode, const LightPresets &presets)
{
    // The factory values are read, stored into the current profile and sent, with the lighting
    // presets the window passes instead of the stored ones.
    buttons(mode, true);
    reportRate(true);
    dpi(true);
    lighting(true, presets);
    system(true);
    if (mode == 1)
        restartGunMatrices();
}
