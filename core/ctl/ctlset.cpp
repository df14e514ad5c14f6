/*
 * Implements the set commands. set dispatches on the second word; button goes to setButton, which
 * needs the whole Arguments for --mode and passes macro: functions to bindMacro. Each setter
 * checks its words against the stored profile and the global limits before touching the mouse. It
 * then stores and sends inside one beginAction/endAction and replies through sent. The DPI setters
 * change one field of the stored stages and send all of them through saveDpi. The button setters
 * rebuild both modes' codes and send them through saveButtons.
 */
#include "core/ctl/ctlfunctions.h"
#include "core/ctl/ctlinternal.h"
#include "core/ctl/ctlmacro.h"

#include "operations/deviceoperations.h"
#include "operations/keyrecords.h"
#include "operations/profilesend.h"
#include "operations/settingvalues.h"
#include "operations/storedprofile.h"
#include "settings/settingsstore.h"

#include <QRegularExpression>

namespace kairo::ctl {

namespace {

// The DPI page's Save: the stages, the stages in use, their switches and colours.
Reply saveDpi(Session &session, const DpiStages &stages, const QString &done)
{
    if (const auto missing = mouseMissing(session))
        return *missing;
    DeviceOperations &operations = session.operations();
    operations.beginAction();
    {
        const SettingsStore::Batch batch(session.settings());
        ProfileSend(operations, session.settings()).storeAndSendDpi(stages);
    }
    return sent(session, QStringLiteral("dpi"), operations.endAction(), done);
}

// The limit is the smaller of the stage count and last. With 8 stages and last 6, stages 1..6 are
// accepted.
std::optional<int> stageOf(const QString &text, const DpiStages &stages, int last = 8)
{
    return numberIn(text, 1, std::min(stages.count, last));
}

Reply setDpi(const QStringList &words, Session &session)
{
    if (words.size() != 4)
        return usageError(QStringLiteral("write set dpi STAGE VALUE"));
    DpiStages stages = StoredProfile(session.settings()).dpiStages();
    const auto stage = stageOf(words.at(2), stages);
    if (!stage)
        return usageError(QStringLiteral("the stage must be 1 to %1").arg(stages.count));
    SettingsStore &store = session.settings();
    const int low = store.getGlobalData(QStringLiteral("mouse/minDPI")).toInt();
    const int high = store.getGlobalData(QStringLiteral("mouse/maxDPI")).toInt();
    // step is kept at least 1, so an unset dpiBase cannot make the modulo below divide by zero.
    // When minDPI and maxDPI are unset, both read 0.
    const int step = std::max(1, store.getGlobalData(QStringLiteral("mouse/dpiBase")).toInt());
    const auto value = numberIn(words.at(3), low, high);
    // The value must lie within the range and be a multiple of step. With 100..16000 in steps of
    // 50, 1234 is refused and 1250 accepted.
    if (!value || *value % step != 0)
        return usageError(
            QStringLiteral("the DPI must be %1 to %2 in steps of %3").arg(low).arg(high).arg(step));
    stages.values[*stage - 1] = *value;
    return saveDpi(session, stages, QStringLiteral("DPI %1: %2\n").arg(*stage).arg(*value));
}

Reply setDpiEnabled(const QStringList &words, Session &session)
{
    DpiStages stages = StoredProfile(session.settings()).dpiStages();
    // The word count is checked before stageOf, so words.at(2) is only read when it exists.
    const auto stage = words.size() == 4 ? stageOf(words.at(2), stages) : std::nullopt;
    const QString state = words.value(3);
    if (!stage || (state != QLatin1String("on") && state != QLatin1String("off")))
        return usageError(
            QStringLiteral("write set dpi-enabled STAGE on|off, STAGE 1 to %1").arg(stages.count));
    stages.enabled[*stage - 1] = state == QLatin1String("on") ? 1 : 0;
    return saveDpi(session, stages, QStringLiteral("DPI %1: %2\n").arg(*stage).arg(state));
}

Reply setDpiColour(const QStringList &words, Session &session)
{
    DpiStages stages = StoredProfile(session.settings()).dpiStages();
    const auto stage = words.size() == 4 ? stageOf(words.at(2), stages, 6) : std::nullopt;
    static const QRegularExpression hexColour(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!stage || !hexColour.match(words.value(3)).hasMatch())
        return usageError(QStringLiteral("write set dpi-colour STAGE #rrggbb, STAGE 1 to %1 "
                                         "(stages 7 and 8 light white)")
                              .arg(std::min(stages.count, 6)));
    // The colour is stored in lower case, while the reply echoes it as it was typed.
    stages.colours[*stage - 1] = words.at(3).toLower();
    return saveDpi(session, stages, QStringLiteral("DPI %1: %2\n").arg(*stage).arg(words.at(3)));
}

Reply setDpiStages(const QStringList &words, Session &session)
{
    DpiStages stages = StoredProfile(session.settings()).dpiStages();
    const auto count =
        words.size() == 3 ? numberIn(words.at(2), 1, std::min(stages.count, 8)) : std::nullopt;
    if (!count)
        return usageError(QStringLiteral("write set dpi-stages COUNT, 1 to %1").arg(stages.count));
    stages.inUse = *count;
    return saveDpi(session, stages, QStringLiteral("Stages in use: %1\n").arg(*count));
}

Reply setReportRate(const QStringList &words, Session &session)
{
    const auto &rates = SettingValues::reportRates;
    // words.value(2) is empty when the word is missing, which parses as 0 and is not found, so the
    // size check can follow.
    const auto found = std::find(rates.begin(), rates.end(), words.value(2).toInt());
    if (words.size() != 3 || found == rates.end())
        return usageError(QStringLiteral("the report rate must be 125, 250, 500 or 1000"));
    // Both the stored value and the value sent are the rate's position in reportRates, not its
    // hertz.
    const int index = int(found - rates.begin());
    if (const auto missing = mouseMissing(session))
        return *missing;
    SettingsStore &store = session.settings();
    DeviceOperations &operations = session.operations();
    operations.beginAction();
    store.setData(QStringLiteral("mouse/reportRate"), index);
    operations.dpi.mouseSetReportRate(uchar(index));
    return sent(session, QStringLiteral("reportRate"), operations.endAction(),
                QStringLiteral("Report rate: %1 Hz\n").arg(*found));
}

Reply setLod(const QStringList &words, Session &session)
{
    const StoredProfile profile(session.settings());
    // The stored position and switch are read first, so "on"/"off" keeps the distance and a
    // distance keeps the switch.
    int position = profile.integer(QStringLiteral("mouse/lod"), 3);
    bool enabled = profile.integer(QStringLiteral("mouse/lodEn"), 1) == 1;
    const QString value = words.value(2);
    if (words.size() != 3)
        return usageError(QStringLiteral("write set lod MM|on|off"));
    if (value == QLatin1String("on") || value == QLatin1String("off")) {
        enabled = value == QLatin1String("on");
    } else {
        static const QRegularExpression millimetres(QStringLiteral("^([0-2])\\.([0-9])(mm)?$"));
        const QRegularExpressionMatch match = millimetres.match(value);
        // "1.5" and "1.5mm" both give 15 tenths. The pattern accepts any 0.0 to 2.9, and
        // lodPosition decides which of those exist.
        const auto found = match.hasMatch() ? SettingValues::lodPosition(
                               match.captured(1).toInt() * 10 + match.captured(2).toInt())
                                            : std::nullopt;
        if (!found)
            return usageError(QStringLiteral("the lift-off distance must be 0.3 to 2.0 (mm), "
                                             "on or off"));
        position = *found;
    }
    if (const auto missing = mouseMissing(session))
        return *missing;
    SettingsStore &store = session.settings();
    DeviceOperations &operations = session.operations();
    operations.beginAction();
    {
        const SettingsStore::Batch batch(store);
        store.setData(QStringLiteral("mouse/lod"), position);
        store.setData(QStringLiteral("mouse/lodEn"), enabled ? 1 : 0);
        // The store keeps the position, while the mouse is sent lodValue of that position.
        operations.dpi.mouseSetLodValue(uchar(SettingValues::lodValue(position)), enabled ? 1 : 0);
    }
    return sent(session, QStringLiteral("system"), operations.endAction(),
                QStringLiteral("Lift-off: %1 %2\n")
                    .arg(SettingValues::lodText(position),
                         enabled ? QStringLiteral("on") : QStringLiteral("off")));
}

Reply setMode(const QStringList &words, Session &session)
{
    const QString name = words.value(2);
    if (words.size() != 3 || (name != QLatin1String("office") && name != QLatin1String("game")))
        return usageError(QStringLiteral("write set mode office|game"));
    const StoredProfile profile(session.settings());
    const int mode = name == QLatin1String("game") ? 1 : 0;
    // Both modes' stored buttons are sent unchanged; only the mode passed along differs.
    return saveButtons(session, mode, {profile.buttons(0), profile.buttons(1)},
                       QStringLiteral("Mode: %1\n").arg(name));
}

Reply setButton(const Arguments &args, Session &session)
{
    const QStringList &words = args.words;
    if (words.size() != 4)
        return usageError(QStringLiteral("write set button [--mode office|game] N FUNCTION"));
    bool countRead = false;
    int buttons =
        session.settings().getGlobalData(QStringLiteral("mouse/keyCount")).toInt(&countRead);
    // Same computation as keyCount in the macro binding: not a number gives 14, otherwise it is
    // clamped to 1..16.
    buttons = countRead ? std::clamp(buttons, 1, 16) : 14;
    const auto button = numberIn(words.at(2), 1, buttons);
    if (!button)
        return usageError(QStringLiteral("the button must be 1 to %1").arg(buttons));
    if (KeyRecords::isFixedByMouse(*button - 1))
        return usageError(QStringLiteral("the mouse keeps button %1 to itself").arg(*button));
    // The prefix is matched in any case, and mid(6) drops exactly its six characters, leaving
    // FOLDER/NAME or NAME.
    if (words.at(3).startsWith(QLatin1String("macro:"), Qt::CaseInsensitive))
        return bindMacro(session, args.mode, *button, words.at(3).mid(6));
    const functions::Parsed function = functions::parse(words.at(3));
    if (!function.code)
        return usageError(function.error);
    const ButtonFunctions::Code &code = *function.code;
    const bool otherButton = code[0] == 0 && code[2] >= 0xF1 && code[2] <= 0xF4;
    // Button 1 is refused codes whose first value is 3 to 8, or whose first value is 0 with a
    // third value from 0xF1 to 0xF4. Anything else passes.
    if (*button == 1 && (otherButton || (code[0] >= 3 && code[0] <= 8)))
        return usageError(QStringLiteral("button 1 must keep a click or a key; give the function "
                                         "to another button"));
    const StoredProfile profile(session.settings());
    const int currentMode = session.mode();
    const int mode = args.mode.value_or(currentMode);
    // Both modes are loaded, so the mode not being changed is sent back as stored. The change goes
    // to the chosen mode, but the mode in use is the one passed on.
    std::array<ButtonCodes, 2> codes{profile.buttons(0), profile.buttons(1)};
    codes[mode][*button - 1] = code;
    return saveButtons(session, currentMode, codes,
                       QStringLiteral("%1 button %2: %3\n")
                           .arg(modeName(mode))
                           .arg(*button)
                           .arg(functions::text(code)));
}

} // namespace

Reply saveButtons(Session &session, int mode, const std::array<ButtonCodes, 2> &codes,
                  const QString &done)
{
    if (const auto missing = mouseMissing(session))
        return *missing;
    DeviceOperations &operations = session.operations();
    operations.beginAction();
    ProfileSend(operations, session.settings()).storeAndSendButtons(mode, codes);
    return sent(session, QStringLiteral("buttons"), operations.endAction(), done);
}

Reply set(const Arguments &args, Session &session)
{
    using Setter = Reply (*)(const QStringList &, Session &);
    static const QList<std::pair<QString, Setter>> setters{
        {QStringLiteral("dpi"), setDpi},
        {QStringLiteral("dpi-enabled"), setDpiEnabled},
        {QStringLiteral("dpi-colour"), setDpiColour},
        {QStringLiteral("dpi-stages"), setDpiStages},
        {QStringLiteral("report-rate"), setReportRate},
        {QStringLiteral("lod"), setLod},
        {QStringLiteral("mode"), setMode},
    };
    const QString setting = args.words.value(1);
    // button is checked before the table because it takes the whole Arguments rather than the
    // words alone.
    if (setting == QLatin1String("button"))
        return setButton(args, session);
    for (const auto &[name, setter] : setters) {
        if (name == setting)
            return setter(args.words, session);
    }
    // A missing setting and an unknown one get different messages.
    return usageError(
        setting.isEmpty()
            ? QStringLiteral("set needs a setting; see kairo-ctl set --help")
            : QStringLiteral("there is no setting \"%1\"; see kairo-ctl set --help").arg(setting));
}

} // namespace kairo::ctl
