/*
 * Carries out the macro subcommands on the macro library kept in the session's settings. macro
 * picks a verb from the second word. Each verb checks its word count, builds a MacroTree over the
 * settings with a fresh MacroSelection, and resolves the NAME the user wrote through findEntry.
 * Reading and writing .mc files goes through MacroExchange, binding and deleting go to bindMacro
 * and deleteMacro, and a successful import tells the session that the macros page changed.
 */
#include "core/ctl/ctlmacro.h"

#include "core/ctl/ctlinternal.h"

#include "operations/macrobinding.h"
#include "operations/macroencoding.h"
#include "settings/macroexchange.h"
#include "settings/macroselection.h"
#include "settings/macrotree.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace kairo::ctl {

namespace {

Reply fileError(const QString &why)
{
    // Exit 5, with the same "kairo-ctl: " prefix and trailing line end that usage errors carry.
    return {FileError, {}, QStringLiteral("kairo-ctl: %1\n").arg(why)};
}

// As the profile commands read the caller's file names.
Reply listMacros(const Arguments &args, Session &session)
{
    // Exactly "macro list": extra words are refused rather than ignored.
    if (args.words.size() != 2)
        return usageError(QStringLiteral("write macro list"));
    MacroSelection selection;
    const MacroTree tree(session.settings(), selection);
    QString text;
    QJsonArray list;
    for (const MacroTreeEntry &entry : tree.entries()) {
        // Each level indents by two spaces and folders end in a slash. findEntry drops that slash,
        // so a name copied from this list finds the entry again; the JSON also gives the full
        // path.
        text += QString(2 * entry.level, u' ') + entry.name
                + (entry.isFolder ? QStringLiteral("/\n") : QStringLiteral("\n"));
        list.append(QJsonObject{{QStringLiteral("name"), entry.name},
                                {QStringLiteral("path"), entry.path()},
                                {QStringLiteral("folder"), entry.isFolder},
                                {QStringLiteral("level"), entry.level}});
    }
    return printed(args, {text, list});
}

Reply showMacro(const Arguments &args, Session &session)
{
    if (args.words.size() != 3)
        return usageError(QStringLiteral("write macro show NAME"));
    MacroSelection selection;
    MacroTree tree(session.settings(), selection);
    Reply refused;
    // With macrosOnly set, a folder name is refused, because a folder has no actions to show.
    const int found = findEntry(tree, args.words.at(2), true, refused);
    if (found < 0)
        return refused;
    const MacroTreeEntry &entry = tree.entries().at(found);
    // The entry is selected before its lines are read, the same order exportMacro follows before
    // calling MacroExchange.
    tree.select(entry);
    QStringList lines = tree.library().loadMacroIni(entry.level, entry.name);
    // The last line holds the repeat count and is taken off before the actions are listed. An
    // empty file shows Repeat: 1 and no actions.
    const int repeat = lines.isEmpty() ? 1 : MacroBinding::repeatOf(lines.takeLast());
    QString text;
    QJsonArray actions;
    // The text and the JSON use the same lineText, so both show the actions in the same words.
    for (const QString &line : lines) {
        text += MacroEncoding::lineText(line) + u'\n';
        actions.append(MacroEncoding::lineText(line));
    }
    text += QStringLiteral("Repeat: %1\n").arg(repeat);
    return printed(args, {text, QJsonObject{{QStringLiteral("name"), entry.name},
                                            {QStringLiteral("path"), entry.path()},
                                            {QStringLiteral("repeat"), repeat},
                                            {QStringLiteral("actions"), actions}}});
}

Reply importRefused(const MacroImport &import, const QString &file)
{
    // An unfit name is a usage error (exit 2) because renaming the file fixes it. A non-macro file
    // and every other failure are file errors (exit 5).
    switch (import.outcome) {
    case MacroFileOutcome::UnfitName:
        return usageError(
            QStringLiteral("\"%1\" cannot name a macro; rename the file").arg(import.name));
    case MacroFileOutcome::NotAFile:
        return fileError(QStringLiteral("%1 is not a macro file").arg(file));
    default:
        return fileError(QStringLiteral("cannot copy %1 into the macro library; check that it "
                                        "can be read and that the library folder can be written")
                             .arg(import.source));
    }
}

// Into the top of the library, as the window imports with no folder chosen.
Reply importMacro(const Arguments &args, Session &session)
{
    // The extension check ignores case, so FILE.MC is accepted.
    if (args.words.size() != 3
        || !args.words.at(2).endsWith(QLatin1String(".mc"), Qt::CaseInsensitive))
        return usageError(QStringLiteral("write macro import FILE.mc"));
    // A relative name starts from the session's callerFolder, so it names the file the caller
    // meant even when a window does the work.
    const QString file = callerPath(session, args.words.at(2));
    if (!QFileInfo(file).isReadable())
        return fileError(QStringLiteral("cannot read %1; check the file's name").arg(file));
    MacroSelection selection;
    MacroTree tree(session.settings(), selection);
    // The library never overwrites a macro file: the import would only list
    // the macro it holds.
    const QString name = QFileInfo(file).baseName();
    // QFileInfo::baseName cuts at the first dot, so "my.macro.mc" is checked as "my".
    if (tree.isListedAtTop(name))
        return usageError(QStringLiteral("the library already has a macro \"%1\"; delete it "
                                         "or import the file under another name")
                              .arg(name));
    // Imported into level 0, the top of the library. Only on success is the name added to the tree
    // and the session told that the macros page changed.
    const MacroImport import = MacroExchange(session.settings(), selection).importFile(file, 0);
    if (import.outcome != MacroFileOutcome::Done)
        return importRefused(import, file);
    tree.addAtTop(import.name);
    session.changed(QStringLiteral("macros"), QStringLiteral("done"));
    return printed(args, {QStringLiteral("Imported macro %1\n").arg(import.name),
                          QJsonObject{{QStringLiteral("name"), import.name}}});
}

Reply exportMacro(const Arguments &args, Session &session)
{
    if (args.words.size() != 4)
        return usageError(QStringLiteral("write macro export NAME FILE.mc"));
    MacroSelection selection;
    MacroTree tree(session.settings(), selection);
    Reply refused;
    // Only a macro can be exported; a folder name is refused like an unknown one.
    const int found = findEntry(tree, args.words.at(2), true, refused);
    if (found < 0)
        return refused;
    const MacroTreeEntry &entry = tree.entries().at(found);
    const QString file = callerPath(session, args.words.at(3));
    tree.select(entry);
    if (MacroExchange(session.settings(), selection).exportFile(entry.level, entry.name, file)
        != MacroFileOutcome::Done)
        return fileError(
            QStringLiteral("cannot write %1; check that its folder exists and can be written")
                .arg(file));
    return printed(
        args, {QStringLiteral("Exported macro %1 to %2\n").arg(entry.path(), file),
               QJsonObject{{QStringLiteral("name"), entry.name}, {QStringLiteral("file"), file}}});
}

Reply bindFromWords(const Arguments &args, Session &session)
{
    if (args.words.size() != 4)
        return usageError(QStringLiteral("write macro bind [--mode office|game] BUTTON NAME"));
    // Button numbers run from 1 to 16, as in the help. The mode from --mode is passed on as it is,
    // absent when it was not given.
    const auto button = numberIn(args.words.at(2), 1, 16);
    if (!button)
        return usageError(QStringLiteral("the button must be a number, 1 to 16"));
    return bindMacro(session, args.mode, *button, args.words.at(3));
}

} // namespace

// A full path found by indexOf wins. Otherwise a bare name must match exactly one entry, compared
// case-sensitively. Example: with macros A/x and B/x, "x" finds two and the error asks for
// FOLDER/NAME, while "A/x" resolves by its path. On failure why holds the usage error and -1 is
// returned.
int findEntry(const MacroTree &tree, const QString &written, bool macrosOnly, Reply &why)
{
    // "macro list" writes folders with a slash after them.
    const QString name = written.endsWith(u'/') ? written.chopped(1) : written;
    const QList<MacroTreeEntry> &entries = tree.entries();
    // With macrosOnly set, folders never fit, whether they were reached by path or by name.
    const auto fits = [&](int i) { return !(macrosOnly && entries.at(i).isFolder); };
    const int atPath = tree.indexOf(name);
    if (atPath >= 0 && fits(atPath))
        return atPath;
    QList<int> named;
    for (int i = 0; i < int(entries.size()); ++i) {
        if (entries.at(i).name == name && fits(i))
            named << i;
    }
    if (named.size() == 1)
        return named.first();
    // The no-match message quotes the name as it was written, slash included; the several-match
    // message quotes it without the slash.
    why = named.isEmpty()
              ? usageError(
                  QStringLiteral("the library has no %1 \"%2\"; \"kairo-ctl macro list\" "
                                 "lists them")
                      .arg(macrosOnly ? QStringLiteral("macro") : QStringLiteral("entry"), written))
              : usageError(QStringLiteral("%1 macros are named \"%2\"; write FOLDER/NAME as "
                                          "\"kairo-ctl macro list\" shows them")
                               .arg(named.size())
                               .arg(name));
    return -1;
}

Reply macro(const Arguments &args, Session &session)
{
    using Verb = Reply (*)(const Arguments &, Session &);
    // Looked up in order by exact, case-sensitive verb name; each handler checks its own word
    // count.
    static const QList<std::pair<QString, Verb>> verbs{
        {QStringLiteral("list"), listMacros},    {QStringLiteral("show"), showMacro},
        {QStringLiteral("import"), importMacro}, {QStringLiteral("export"), exportMacro},
        {QStringLiteral("bind"), bindFromWords},
    };
    const QString verb = args.words.value(1);
    // delete is handled separately because deleteMacro takes the session and the name rather than
    // the Arguments.
    if (verb == QLatin1String("delete")) {
        if (args.words.size() != 3)
            return usageError(QStringLiteral("write macro delete NAME"));
        return deleteMacro(session, args.words.at(2));
    }
    for (const auto &[name, run] : verbs) {
        if (name == verb)
            return run(args, session);
    }
    // An empty verb and an unknown verb get different messages, and both point to the macro help.
    return usageError(
        verb.isEmpty()
            ? QStringLiteral("macro needs a verb; see kairo-ctl macro --help")
            : QStringLiteral("macro has no verb \"%1\"; see kairo-ctl macro --help").arg(verb));
}

} // namespace kairo::ctl
