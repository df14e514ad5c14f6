// kairo-ctl's profile, apply and reset commands: the profile panel's rules
// and the window's switch and reset, over the same native code.

#include "core/ctl/ctlinternal.h"

#include "operations/deviceoperations.h"
#include "operations/profilesend.h"
#include "settings/macrolibrary.h"
#include "settings/macroselection.h"
#include "settings/namelists.h"
#include "settings/profilelist.h"
#include "settings/settingsdialogs.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

namespace kairo::ctl {

namespace {

// Both entries and storeEntries use this name-list index; they must agree on it.
constexpr int profileNameList = 2;

// Answers the store's file dialogs with one path for the length of a
// command, and keeps the warnings it would have shown.
class FileAnswer : public SettingsDialogs
{
public:
    FileAnswer(SettingsStore &store, const QString &path)
        : store(store)
        , previous(store.dialogs())
        , path(path)
    {
        store.setDialogs(this);
    }
    ~FileAnswer() override { store.setDialogs(previous); }

    QString openFileName(const QString &, const QString &) override { return path; }
    QString saveFileName(const QString &, const QString &) override { return path; }
    QString existingDirectory(const QString &) override { return path; }
    // simplified folds the warning's line breaks and runs of spaces, so fileError can join several
    // warnings on one line.
    void warning(const QString &, const QString &text) override { warnings << text.simplified(); }
    QString desktopDirectory() const override { return QDir::homePath(); }

    QStringList warnings;

private:
    SettingsStore &store;
    SettingsDialogs *previous;
    QString path;
};

// Joins the collected warnings with spaces. When the store warned of nothing, it falls back to a
// general sentence.
Reply fileError(const FileAnswer &answer, const QString &what)
{
    return {FileError,
            {},
            QStringLiteral("kairo-ctl: %1: %2\n")
                .arg(what, answer.warnings.isEmpty() ? QStringLiteral("it could not be done")
                                                     : answer.warnings.join(u' '))};
}

int profileInUse(SettingsStore &store)
{
    // When unset, this reads 0, the number of the first entry.
    return store.getGlobalData(QStringLiteral("mouse/profileNo")).toInt();
}

// The list as the panel reads it: at least the first entry.
QList<ProfileList::Entry> entries(SettingsStore &store)
{
    MacroSelection selection;
    MacroLibrary library(store, selection);
    QStringList stored;
    for (const QVariant &entry : library.getNameList(profileNameList))
        stored << entry.toString();
    // The placeholder is dropped before parsing. An empty result gains an unnamed entry numbered
    // 0, so index 0 always exists, which rename and delete rely on when they refuse it.
    QList<ProfileList::Entry> list = ProfileList::parse(kairo::names::withoutPlaceholder(stored));
    if (list.isEmpty())
        list.append({QString(), 0});
    return list;
}

bool storeEntries(SettingsStore &store, const QList<ProfileList::Entry> &list)
{
    MacroSelection selection;
    MacroLibrary library(store, selection);
    // Success is the bool that updataNameList returns.
    return library.updataNameList(profileNameList, ProfileList::stored(list)).toBool();
}

// The entry of number `text`; the reply when there is none.
std::optional<int> entryIndex(const QList<ProfileList::Entry> &list, const QString &text,
                              Reply &refused)
{
    const auto number = numberIn(text, 0, ProfileList::maxProfiles - 1);
    const int index = number ? ProfileList::indexOfNumber(list, *number) : -1;
    if (index < 0)
        refused = usageError(
            QStringLiteral("there is no profile %1; \"kairo-ctl profile list\" shows them")
                .arg(text));
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

Reply listProfiles(const Arguments &args, Session &session)
{
    const QList<ProfileList::Entry> list = entries(session.settings());
    const int inUse = profileInUse(session.settings());
    QString text;
    QJsonArray json;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The panel always calls the first profile by its language's word.
        const QString name = i == 0 ? QStringLiteral("Standard") : list.at(i).name;
        const bool current = list.at(i).number == inUse;
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(current ? QStringLiteral("*") : QStringLiteral(" "))
                    .arg(list.at(i).number)
                    .arg(name);
        json.append(QJsonObject{{QStringLiteral("number"), list.at(i).number},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("current"), current}});
    }
    return printed(args, {text, json});
}

// The window's switch: the profile becomes the current one and all of it is sent.
Reply switchTo(Session &session, int number, const QString &done)
{
    if (const auto missing = mouseMissing(session))
        return *missing;
    SettingsStore &store = session.settings();
    DeviceOperations &operations = session.operations();
    const int mode = session.mode();
    operations.beginAction();
    {
        const SettingsStore::Batch batch(store);
        store.setGlobalData(QStringLiteral("mouse/profileNo"), number);
        store.setCurrentProfile(number);
        ProfileSend(operations, store).everything(mode);
    }
    return sent(session, QStringLiteral("profile"), operations.endAction(), done);
}

Reply switchProfile(const QStringList &words, Session &session)
{
    if (words.size() != 3)
        return usageError(QStringLiteral("write profile switch N"));
    Reply refused;
    const QList<ProfileList::Entry> list = entries(session.settings());
    const auto index = entryIndex(list, words.at(2), refused);
    if (!index)
        return refused;
    const int number = list.at(*index).number;
    // Switching to the profile already in use answers Ok without opening the mouse or sending
    // anything.
    if (number == profileInUse(session.settings()))
        return {Ok, QStringLiteral("Profile %1 is in use\n").arg(number), {}};
    return switchTo(session, number, QStringLiteral("Profile %1 is in use\n").arg(number));
}

Reply newProfile(const QStringList &words, Session &session)
{
    // words.value gives an empty string when the word is missing, so a missing or blank name falls
    // into the usage error below.
    const QString name = words.value(2).trimmed();
    QList<ProfileList::Entry> list = entries(session.settings());
    if (words.size() != 3 || name.isEmpty())
        return usageError(QStringLiteral("write profile new NAME"));
    const int number = ProfileList::firstFreeNumber(list);
    // Refused when the list is full or firstFreeNumber finds no number (it returns a negative
    // value).
    if (list.size() >= ProfileList::maxProfiles || number < 0)
        return usageError(QStringLiteral("there are %1 profiles already; delete one first")
                              .arg(ProfileList::maxProfiles));
    if (ProfileList::nameTaken(list, name, -1))
        return usageError(QStringLiteral("a profile is called \"%1\" already").arg(name));
    SettingsStore &store = session.settings();
    // The new entry is stored in the list before the profile's settings are reset. A failed write
    // therefore leaves the settings alone.
    list.append({name, number});
    if (!storeEntries(store, list))
        return {
            FileError, {}, QStringLiteral("kairo-ctl: the profile list could not be written\n")};
    // A new profile starts from the factory's.
    store.resetProfile(number);
    session.changed(QStringLiteral("profileList"), QStringLiteral("done"));
    return {Ok, QStringLiteral("Profile %1: %2\n").arg(number).arg(name), {}};
}

Reply renameProfile(const QStringList &words, Session &session)
{
    if (words.size() != 4 || words.at(3).trimmed().isEmpty())
        return usageError(QStringLiteral("write profile rename N NAME"));
    Reply refused;
    QList<ProfileList::Entry> list = entries(session.settings());
    const auto index = entryIndex(list, words.at(2), refused);
    if (!index)
        return refused;
    const QString name = words.at(3).trimmed();
    // The lookup runs first, so an unknown number gets the "no profile" reply rather than this
    // one.
    if (*index == 0)
        return usageError(QStringLiteral("the first profile keeps its name"));
    // Passes the entry's own index, where new passes -1, to nameTaken.
    if (ProfileList::nameTaken(list, name, *index))
        return usageError(QStringLiteral("a profile is called \"%1\" already").arg(name));
    list[*index].name = name;
    if (!storeEntries(session.settings(), list))
        return {
            FileError, {}, QStringLiteral("kairo-ctl: the profile list could not be written\n")};
    session.changed(QStringLiteral("profileList"), QStringLiteral("done"));
    return {Ok, QStringLiteral("Profile %1: %2\n").arg(list.at(*index).number).arg(name), {}};
}

Reply deleteProfile(const QStringList &words, Session &session)
{
    if (words.size() != 3)
        return usageError(QStringLiteral("write profile delete N"));
    Reply refused;
    QList<ProfileList::Entry> list = entries(session.settings());
    const auto index = entryIndex(list, words.at(2), refused);
    if (!index)
        return refused;
    // canDelete is given the number in use. The message picks index 0's reason first; any other
    // refusal is reported as the profile being in use.
    if (!ProfileList::canDelete(list, *index, profileInUse(session.settings())))
        return usageError(*index == 0 ? QStringLiteral("the first profile cannot be deleted")
                                      : QStringLiteral("profile %1 is in use; switch to another "
                                                       "first")
                                            .arg(words.at(2)));
    // Only the list entry is removed here; nothing else in the store is reset.
    list.removeAt(*index);
    if (!storeEntries(session.settings(), list))
        return {
            FileError, {}, QStringLiteral("kairo-ctl: the profile list could not be written\n")};
    session.changed(QStringLiteral("profileList"), QStringLiteral("done"));
    return {Ok, QStringLiteral("Profile %1 deleted\n").arg(words.at(2)), {}};
}

Reply exportProfile(const QStringList &words, Session &session)
{
    if (words.size() != 4)
        return usageError(QStringLiteral("write profile export N FILE.pf"));
    Reply refused;
    const QList<ProfileList::Entry> list = entries(session.settings());
    const auto index = entryIndex(list, words.at(2), refused);
    if (!index)
        return refused;
    const QString file = callerPath(session, words.at(3));
    // saveProfile asks its save dialog for a path, and answer supplies file. Success is judged
    // afterwards by the absence of warnings and the file existing.
    FileAnswer answer(session.settings(), file);
    session.settings().saveProfile(list.at(*index).number);
    if (!answer.warnings.isEmpty() || !QFileInfo::exists(file))
        return fileError(answer, QStringLiteral("%1 was not written").arg(file));
    return {Ok, QStringLiteral("Profile %1 written to %2\n").arg(words.at(2), file), {}};
}

// The file into profile `number`; when that profile is the one in use, all
// of it is sent as a switch sends it.
Reply loadInto(Session &session, int number, const QString &file, const QString &done)
{
    SettingsStore &store = session.settings();
    const bool inUse = number == profileInUse(store);
    if (inUse) {
        if (const auto missing = mouseMissing(session))
            return *missing;
    }
    FileAnswer answer(store, file);
    if (!store.loadProfile(number))
        return fileError(answer, QStringLiteral("%1 was not read").arg(file));
    // A profile that is not in use is only stored, so nothing is sent and the reply does not go
    // through sent.
    if (!inUse) {
        session.changed(QStringLiteral("profileList"), QStringLiteral("done"));
        return {Ok, done, {}};
    }
    DeviceOperations &operations = session.operations();
    const int mode = session.mode();
    operations.beginAction();
    {
        const SettingsStore::Batch batch(store);
        ProfileSend(operations, store).everything(mode);
    }
    return sent(session, QStringLiteral("profile"), operations.endAction(), done);
}

Reply importProfile(const QStringList &words, Session &session)
{
    if (words.size() != 3 && words.size() != 4)
        return usageError(QStringLiteral("write profile import FILE.pf [N]"));
    const QString file = callerPath(session, words.at(2));
    QList<ProfileList::Entry> list = entries(session.settings());
    // With a fourth word, the file replaces that existing profile through loadInto, and the list
    // stays as it is.
    if (words.size() == 4) {
        Reply refused;
        const auto index = entryIndex(list, words.at(3), refused);
        if (!index)
            return refused;
        return loadInto(session, list.at(*index).number, file,
                        QStringLiteral("Profile %1 read from %2\n").arg(words.at(3), file));
    }
    const int number = ProfileList::firstFreeNumber(list);
    if (list.size() >= ProfileList::maxProfiles || number < 0)
        return usageError(QStringLiteral("there are %1 profiles already; delete one, or name the "
                                         "profile to import into")
                              .arg(ProfileList::maxProfiles));
    FileAnswer answer(session.settings(), file);
    // The file is read before the entry is added, so a failed read leaves no new profile in the
    // list.
    if (!session.settings().loadProfile(number))
        return fileError(answer, QStringLiteral("%1 was not read").arg(file));
    // The imported profile is named by firstFreeName, never from the file.
    list.append({ProfileList::firstFreeName(list), number});
    if (!storeEntries(session.settings(), list))
        return {
            FileError, {}, QStringLiteral("kairo-ctl: the profile list could not be written\n")};
    session.changed(QStringLiteral("profileList"), QStringLiteral("done"));
    return {
        Ok,
        QStringLiteral("Profile %1: %2, read from %3\n").arg(number).arg(list.last().name, file),
        {}};
}

} // namespace

Reply profile(const Arguments &args, Session &session)
{
    using Verb = Reply (*)(const QStringList &, Session &);
    static const QList<std::pair<QString, Verb>> verbs{
        {QStringLiteral("switch"), switchProfile}, {QStringLiteral("new"), newProfile},
        {QStringLiteral("rename"), renameProfile}, {QStringLiteral("delete"), deleteProfile},
        {QStringLiteral("export"), exportProfile}, {QStringLiteral("import"), importProfile},
    };
    const QString verb = args.words.value(1);
    // "list" is accepted only as exactly two words. "profile list x" falls through the loop and
    // gets the no-such-command reply.
    if (verb == QLatin1String("list") && args.words.size() == 2)
        return listProfiles(args, session);
    for (const auto &[name, run] : verbs) {
        // Each verb gets the whole word list, so its own arguments start at index 2.
        if (name == verb)
            return run(args.words, session);
    }
    return usageError(QStringLiteral("there is no profile command \"%1\"; see kairo-ctl profile "
                                     "--help")
                          .arg(verb));
}

Reply apply(const Arguments &args, Session &session)
{
    if (args.words.size() != 2)
        return usageError(QStringLiteral("write apply FILE.pf"));
    const QString file = callerPath(session, args.words.at(1));
    // The target is always the profile in use, so loadInto needs the mouse and sends everything.
    return loadInto(session, profileInUse(session.settings()), file,
                    QStringLiteral("%1 applied\n").arg(file));
}

// The window's Reset: the profile in use becomes the factory's, in office
// mode, and all of it is sent, with the first stage and the factory guns.
Reply reset(const Arguments &args, Session &session)
{
    // Refused without --yes, or with any word after reset.
    if (!args.yes || args.words.size() != 1)
        return usageError(QStringLiteral("the factory reset needs --yes"));
    if (const auto missing = mouseMissing(session))
        return *missing;
    SettingsStore &store = session.settings();
    DeviceOperations &operations = session.operations();
    ProfileSend send(operations, store);
    // The light presets are read before resetProfile, so factoryReset receives the ones stored
    // before the reset. The 0 passed to it is the mode that modeName calls office.
    const LightPresets presets = send.lightPresets();
    operations.beginAction();
    {
        const SettingsStore::Batch batch(store);
        store.resetProfile(profileInUse(store));
        send.factoryReset(0, presets);
        operations.dpi.mouseSetCurrentDPI(2);
        send.resetGuns();
    }
    return sent(session, QStringLiteral("everything"), operations.endAction(),
                QStringLiteral("The factory settings are back\n"));
}

} // namespace kairo::ctl
