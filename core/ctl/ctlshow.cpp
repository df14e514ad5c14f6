/*
 * Builds the report for the show command: showJson gathers a profile's stored DPI stages, report
 * rate, lift-off, both modes' sixteen buttons, lighting, gun slots and pointer settings into one
 * JSON object, adding the live DPI stage and device profile only when the mouse could be opened.
 * showText then renders that same object as aligned "Name: value" lines, so the text and the JSON
 * never disagree. Lighting effect details are added only for the profile currently in use, and
 * showText checks for them before printing.
 */
#include "core/ctl/ctlfunctions.h"
#include "core/ctl/ctlinternal.h"

#include "operations/deviceoperations.h"
#include "operations/macrobinding.h"
#include "operations/profilesend.h"
#include "operations/settingvalues.h"
#include "operations/storedprofile.h"
#include "settings/settingsstore.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kairo::ctl {

namespace {

// Only 1 means game; 0 and any other value fall back to office.
QString modeName(int mode)
{
    return mode == 1 ? QStringLiteral("game") : QStringLiteral("office");
}

// One entry per button, numbered 1 to 16, holding the display text (which uses the macro name
// bound to that code in this mode) and the code's machine name.
QJsonArray buttonsJson(const StoredProfile &profile, int mode)
{
    QJsonArray buttons;
    const auto codes = profile.buttons(mode);
    for (int button = 0; button < 16; ++button) {
        const ButtonFunctions::Code &code = codes[button];
        buttons.append(QJsonObject{
            {QStringLiteral("button"), button + 1},
            {QStringLiteral("function"),
             functions::text(code, MacroBinding::boundName(profile.settings(), mode, code))},
            {QStringLiteral("name"), functions::machineName(code)}});
    }
    return buttons;
}

QString hexColour(const std::array<int, 3> &rgb)
{
    // Each channel becomes two lowercase hex digits, e.g. {255, 128, 0} gives "#ff8000".
    return QString::asprintf("#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
}

// The presets, and for the profile in use what its shown preset plays.
QJsonObject lightingJson(Session &session, const StoredProfile &profile)
{
    QJsonObject lighting{
        {QStringLiteral("preset"), profile.integer(QStringLiteral("mouseLight/lightNo"), 0)},
        {QStringLiteral("presets"),
         QJsonArray::fromStringList(profile.list(QStringLiteral("mouseLight/lightName")))}};
    // The effect fields are read through ProfileSend, which works on the session's current
    // profile, so any other profile gets only its preset number and names.
    if (&profile.settings() != &session.settings().currentProfile())
        return lighting;
    static const QStringList effects{QStringLiteral("Static"),
                                     QStringLiteral("Breath"),
                                     QStringLiteral("Neon"),
                                     QStringLiteral("Circulating Water"),
                                     QStringLiteral("Symmetrical Flow"),
                                     QStringLiteral("OFF")};
    const ProfileSend send(session.operations(), session.settings());
    const LightState light = send.storedLighting(send.lightPresets().shown);
    // An effect number outside the six names yields an empty string, because QStringList::value
    // returns a default value there.
    lighting.insert(QStringLiteral("effect"), effects.value(light.effect));
    lighting.insert(QStringLiteral("speed"), light.speed);
    lighting.insert(QStringLiteral("brightness"), light.brightness);
    lighting.insert(QStringLiteral("direction"), light.direction);
    lighting.insert(QStringLiteral("colour"), hexColour(light.blocks.at(light.colourIndex)));
    return lighting;
}

QJsonObject showJson(Session &session, const StoredProfile &profile, bool mouseThere)
{
    SettingsStore &store = session.settings();
    const DpiStages stages = profile.dpiStages();
    QJsonArray dpi;
    // At most eight stages are listed, even if the stored count is larger.
    for (int i = 0; i < stages.count && i < 8; ++i) {
        dpi.append(QJsonObject{
            {QStringLiteral("stage"), i + 1},
            {QStringLiteral("value"), stages.values.at(i)},
            {QStringLiteral("enabled"), stages.enabled.at(i) != 0},
            {QStringLiteral("colour"), i < 6 ? stages.colours.at(i) : QStringLiteral("#ffffff")}});
    }
    const int rate = profile.integer(QStringLiteral("mouse/reportRate"), 3);
    const int lod = profile.integer(QStringLiteral("mouse/lod"), 3);
    // The defaults passed to integer() apply when the profile lacks a key, e.g. report rate and
    // lift-off fall back to 3, and wheel lines to 3.
    QJsonObject shown{
        {QStringLiteral("mode"), modeName(profile.mode())},
        {QStringLiteral("stagesInUse"), stages.inUse},
        {QStringLiteral("dpi"), dpi},
        {QStringLiteral("reportRate"),
         SettingValues::reportRates[size_t(rate >= 0 && rate < 4 ? rate : 3)]},
        {QStringLiteral("lod"),
         QJsonObject{
             {QStringLiteral("distance"), SettingValues::lodText(lod)},
             {QStringLiteral("enabled"), profile.integer(QStringLiteral("mouse/lodEn"), 1) == 1}}},
        {QStringLiteral("buttons"), QJsonObject{{QStringLiteral("office"), buttonsJson(profile, 0)},
                                                {QStringLiteral("game"), buttonsJson(profile, 1)}}},
        {QStringLiteral("lighting"), lightingJson(session, profile)},
        {QStringLiteral("gunSlots"),
         QJsonArray::fromStringList(
             store.getGlobalData(QStringLiteral("mouse/selectGun")).toStringList())},
        {QStringLiteral("pointer"),
         QJsonObject{
             {QStringLiteral("speed"), profile.integer(QStringLiteral("mouse/mouseRate"), 0)},
             {QStringLiteral("doubleClick"),
              profile.integer(QStringLiteral("mouse/doubleRate"), 0)},
             {QStringLiteral("wheelLines"),
              profile.integer(QStringLiteral("mouse/scrollRate"), 3)}}},
    };
    // These fields come from the mouse itself and are left out entirely when it is absent, which
    // is what showText tests with contains().
    if (mouseThere) {
        DeviceOperations &operations = session.operations();
        const int stage = operations.dpi.mouseGetCurrentDPI().toInt();
        // A non-positive answer is stored as JSON null, which showText prints as "unknown".
        shown.insert(QStringLiteral("currentStage"), stage > 0 ? QJsonValue(stage) : QJsonValue());
        if (familyOf(store.icType()) == Family::Second)
            shown.insert(QStringLiteral("deviceProfile"),
                         operations.profiles.mouseReadCurrentProfile().toInt());
    }
    return shown;
}

QString showText(const QJsonObject &shown)
{
    QString text;
    const auto line = [&text](const QString &name, const QString &value) {
        // A negative field width left-aligns, so "Mode:" is padded to 16 characters before the
        // value.
        text += QStringLiteral("%1 %2\n").arg(name + u':', -16).arg(value);
    };
    line(QStringLiteral("Mode"), shown.value(QStringLiteral("mode")).toString());
    if (shown.contains(QStringLiteral("currentStage")))
        line(QStringLiteral("Current stage"),
             shown.value(QStringLiteral("currentStage")).isNull()
                 ? QStringLiteral("unknown")
                 : QString::number(shown.value(QStringLiteral("currentStage")).toInt()));
    if (shown.contains(QStringLiteral("deviceProfile")))
        line(QStringLiteral("Device profile"),
             QString::number(shown.value(QStringLiteral("deviceProfile")).toInt()));
    line(QStringLiteral("Stages in use"),
         QString::number(shown.value(QStringLiteral("stagesInUse")).toInt()));
    for (const QJsonValue &stage : shown.value(QStringLiteral("dpi")).toArray()) {
        const QJsonObject s = stage.toObject();
        line(QStringLiteral("DPI %1").arg(s.value(QStringLiteral("stage")).toInt()),
             QStringLiteral("%1 %2 %3")
                 .arg(s.value(QStringLiteral("value")).toInt())
                 .arg(s.value(QStringLiteral("enabled")).toBool() ? QStringLiteral("on")
                                                                  : QStringLiteral("off"))
                 .arg(s.value(QStringLiteral("colour")).toString()));
    }
    line(QStringLiteral("Report rate"),
         QStringLiteral("%1 Hz").arg(shown.value(QStringLiteral("reportRate")).toInt()));
    const QJsonObject lod = shown.value(QStringLiteral("lod")).toObject();
    line(QStringLiteral("Lift-off"),
         lod.value(QStringLiteral("distance")).toString()
             + (lod.value(QStringLiteral("enabled")).toBool() ? QStringLiteral(" on")
                                                              : QStringLiteral(" off")));
    const QJsonObject buttons = shown.value(QStringLiteral("buttons")).toObject();
    for (const QString &mode : {QStringLiteral("office"), QStringLiteral("game")}) {
        for (const QJsonValue &button : buttons.value(mode).toArray()) {
            const QJsonObject b = button.toObject();
            line(QStringLiteral("%1 button %2")
                     .arg(mode)
                     .arg(b.value(QStringLiteral("button")).toInt()),
                 b.value(QStringLiteral("function")).toString());
        }
    }
    const QJsonObject lighting = shown.value(QStringLiteral("lighting")).toObject();
    QString lightText =
        QStringLiteral("preset %1").arg(lighting.value(QStringLiteral("preset")).toInt());
    // Present only when lightingJson read the current profile's effect.
    if (lighting.contains(QStringLiteral("effect")))
        lightText += QStringLiteral(", %1, speed %2, brightness %3, direction %4, %5")
                         .arg(lighting.value(QStringLiteral("effect")).toString())
                         .arg(lighting.value(QStringLiteral("speed")).toInt())
                         .arg(lighting.value(QStringLiteral("brightness")).toInt())
                         .arg(lighting.value(QStringLiteral("direction")).toInt())
                         .arg(lighting.value(QStringLiteral("colour")).toString());
    line(QStringLiteral("Lighting"), lightText);
    QStringList gunSlots;
    for (const QJsonValue &slot : shown.value(QStringLiteral("gunSlots")).toArray())
        gunSlots << slot.toString();
    line(QStringLiteral("Gun slots"), gunSlots.join(QStringLiteral(", ")));
    const QJsonObject pointer = shown.value(QStringLiteral("pointer")).toObject();
    line(QStringLiteral("Pointer"), QStringLiteral("speed %1, double click %2, wheel lines %3")
                                        .arg(pointer.value(QStringLiteral("speed")).toInt())
                                        .arg(pointer.value(QStringLiteral("doubleClick")).toInt())
                                        .arg(pointer.value(QStringLiteral("wheelLines")).toInt()));
    return text;
}

} // namespace

// Builds the report from either the given profile or -1 when none is named, and passes both the
// text and the JSON to printed.
Reply show(const Arguments &args, Session &session)
{
    // Any word beyond the first is refused with a usage error before the mouse is touched.
    if (args.words.size() > 1)
        return usageError(QStringLiteral("show takes no words; see kairo-ctl show --help"));
    QString why;
    // A failed open does not stop the command; the reason in why is unused, and only the live
    // fields are dropped.
    const bool mouseThere = session.openMouse(why);
    const StoredProfile profile(session.settings(), args.profile.value_or(-1));
    const QJsonObject shown = showJson(session, profile, mouseThere);
    return printed(args, {showText(shown), shown});
}

} // namespace kairo::ctl
