/*
 * Moves macros between the user's folders (".mc" files) and the macro library (".bin" files). A
 * single import copies a picked file into the library only when absent and reports the outcome; a
 * single export overwrites the chosen file with the library copy. A batch export needs
 * getbatchPath to set selection.batchExportTarget before saveMacroFile_batch runs for each level.
 * A batch import needs loadMacroFile_batch to set batchImportSource before loadMacroFile_sub_batch
 * walks it. That walk fills selection.walkMacros and walkFolders, which getMacroFileName_batch
 * reads back. searchMacroFile_sub_batch walks the library itself and removes the groups of the
 * folders it finds.
 */
#include "settings/macroexchange.h"

#include "settings/dialogtexts.h"
#include "settings/disktexts.h"
#include "settings/macrolibrary.h"
#include "settings/macroselection.h"
#include "settings/namelists.h"
#include "settings/profilefile.h"
#include "settings/settingsdialogs.h"
#include "settings/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <functional>

namespace {

using kairo::disk::Text;
using kairo::names::isPathLike;

// Macro files are looked at down to depth 5, and folders are entered only down to depth 4.
constexpr int deepestLevel = 5;

bool sameDirectory(const QString &a, const QString &b)
{
    // Empty paths never match, and neither does a path that does not exist, since its canonical
    // path is empty.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

bool isLink(const QFileInfo &entry)
{
    // Junctions are treated like symbolic links, so neither is ever entered or copied.
    return entry.isSymLink() || entry.isJunction();
}

// One walk over a folder tree: macro files (by extension) at depths 1..5,
// folders at depths 1..4, each reported before its contents. Links, to files
// or folders, are never followed: one could pull any folder of the system or
// any file into the library. They go to skippedLinks, relative to the start.
struct TreeWalk {
    QString extension; // "mc" or "bin"
    std::function<void(int depth, const QString &dir, const QString &macro)> onMacro;
    std::function<bool(int depth, const QString &dir, const QString &folder)> onFolder;
    QStringList *skippedLinks = nullptr;

    // The top folder is depth 1, and its entries have no relative prefix.
    void start(const QString &dir) const { walk(dir, QString(), 1); }

private:
    void walk(const QString &dir, const QString &relative, int depth) const
    {
        const QDir listing(dir);
        const QFileInfoList files =
            listing.entryInfoList({QStringLiteral("*.") + extension}, QDir::Files);
        for (const QFileInfo &file : files) {
            if (isLink(file))
                skip(relative + file.fileName());
            else
                onMacro(depth, dir, file.fileName());
        }
        // At depth 5 the macros are reported, but no subfolder is listed or entered.
        if (depth >= deepestLevel)
            return;
        const QFileInfoList folders = listing.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : folders) {
            const QString folder = entry.fileName();
            if (isLink(entry))
                skip(relative + folder);
            else if (onFolder(depth, dir, folder))
                walk(dir + QDir::separator() + folder, relative + folder + QLatin1Char('/'),
                     depth + 1);
        }
    }

    void skip(const QString &relativePath) const
    {
        if (skippedLinks)
            skippedLinks->append(relativePath);
    }
};

// The exchange file of macro `name`, given the file that was picked or found
// for it in dir. The "*.mc" filter ignores case, so that file may be spelled
// "N.MC"; on a file system that tells case apart the copy must take its
// spelling. A file whose name holds more dots still stands for "name.mc".
QString exchangeFile(const QString &dir, const QString &name, const QString &foundFile)
{
    const QString wanted = name + QStringLiteral(".mc");
    // Name "Jump" with found "JUMP.MC" keeps "JUMP.MC". Found "Jump.v2.mc" has base name "Jump"
    // but does not match "Jump.mc", so the copy reads "Jump.mc".
    const QString file = foundFile.compare(wanted, Qt::CaseInsensitive) == 0 ? foundFile : wanted;
    return dir + QLatin1Char('/') + file;
}

} // namespace

MacroExchange::MacroExchange(SettingsStore &store, MacroSelection &selection)
    : store(store)
    , selection(selection)
{}

QString MacroExchange::loadMacroFile(int macroLevel, int selectType)
{
    SettingsDialogs *dialogs = store.dialogs();
    if (!dialogs)
        return {};
    const QString chosen =
        dialogs->openFileName(kairo::files::caption(store, kairo::files::Caption::OpenFile),
                              kairo::files::caption(store, kairo::files::Caption::MacroFilter));
    if (chosen.isEmpty())
        return {};
    // Level -1 (or nothing selected) is the root; level k puts the file into
    // the selected folder at depth k, i.e. below s1..s(k+1).
    const MacroImport import = importFile(chosen, selectType == 0 ? 0 : macroLevel + 1);
    warnAbout(import);
    // The name is returned only when the library holds the macro afterwards.
    return import.outcome == MacroFileOutcome::Done ? import.name : QString();
}

// The library keeps an existing macro of that name: the import then only
// lists it.
MacroImport MacroExchange::importFile(const QString &chosen, int depth)
{
    const QFileInfo chosenInfo(chosen);
    // Starts out as UnfitName, the result for a path-like base name or a destination that
    // macroPath refuses. The base name stops at the first dot, so "a.b.mc" imports as "a".
    MacroImport import{MacroFileOutcome::UnfitName, chosenInfo.baseName(), {}};
    if (isPathLike(import.name))
        return import;
    // Depths outside 0..5 give NoFolder, which warnAbout does not report.
    if (depth < 0 || depth > deepestLevel)
        return {MacroFileOutcome::NoFolder, import.name, {}};
    const QString destination = MacroLibrary(store, selection).macroPath(depth, import.name);
    if (destination.isEmpty())
        return import;
    import.source = exchangeFile(chosenInfo.absolutePath(), import.name, chosenInfo.fileName());
    switch (kairo::files::copyIfAbsent(import.source, destination)) {
    case kairo::files::CopyResult::Copied:
    case kairo::files::CopyResult::Exists:
        import.outcome = MacroFileOutcome::Done;
        break;
    case kairo::files::CopyResult::NotAFile:
        import.outcome = MacroFileOutcome::NotAFile;
        break;
    case kairo::files::CopyResult::Failed:
        import.outcome = MacroFileOutcome::NotImported;
        break;
    }
    return import;
}

void MacroExchange::warnAbout(const MacroImport &import)
{
    // Done and NoFolder pass without a message.
    switch (import.outcome) {
    case MacroFileOutcome::UnfitName:
        kairo::disk::warn(store, Text::NotImportedTitle, Text::UnfitName, import.name);
        break;
    case MacroFileOutcome::NotAFile:
        kairo::disk::warn(store, Text::NotImportedTitle, Text::NotAFile, import.source);
        break;
    case MacroFileOutcome::NotImported:
        kairo::disk::warn(store, Text::NotImportedTitle, Text::NotImported, import.source);
        break;
    default:
        break;
    }
}

bool MacroExchange::imported(const QString &source, const QString &destination)
{
    // Same mapping as importFile, but the warning is given here. A failed copy leaves the switch
    // and warns below.
    switch (kairo::files::copyIfAbsent(source, destination)) {
    case kairo::files::CopyResult::Copied:
    case kairo::files::CopyResult::Exists:
        return true;
    case kairo::files::CopyResult::NotAFile:
        kairo::disk::warn(store, Text::NotImportedTitle, Text::NotAFile, source);
        return false;
    case kairo::files::CopyResult::Failed:
        break;
    }
    kairo::disk::warn(store, Text::NotImportedTitle, Text::NotImported, source);
    return false;
}

void MacroExchange::exportCopy(const QString &source, const QString &destination)
{
    if (!kairo::files::replaceWithCopy(source, destination))
        store.warnNotSaved(destination);
}

void MacroExchange::saveMacroFile(int macroLevel, const QString &macroName)
{
    SettingsDialogs *dialogs = store.dialogs();
    if (!dialogs)
        return;
    const QString chosen =
        dialogs->saveFileName(kairo::files::caption(store, kairo::files::Caption::SaveFile),
                              kairo::files::caption(store, kairo::files::Caption::MacroFilter));
    // A refused macro name (UnfitName) is not reported; only a failed copy warns about the chosen
    // file.
    if (!chosen.isEmpty()
        && exportFile(macroLevel, macroName, chosen) == MacroFileOutcome::NotExported)
        store.warnNotSaved(chosen);
}

MacroFileOutcome MacroExchange::exportFile(int macroLevel, const QString &macroName,
                                           const QString &chosen)
{
    // macroLevel goes to macroPath unchanged, unlike loadMacroFile, which adds 1.
    const QString source = MacroLibrary(store, selection).macroPath(macroLevel, macroName);
    if (source.isEmpty())
        return MacroFileOutcome::UnfitName;
    return kairo::files::replaceWithCopy(source, chosen) ? MacroFileOutcome::Done
                                                         : MacroFileOutcome::NotExported;
}

void MacroExchange::getbatchPath()
{
    SettingsDialogs *dialogs = store.dialogs();
    // No dialogs counts as a cancelled choice.
    const QString chosen = dialogs ? dialogs->existingDirectory(
                               kairo::files::caption(store, kairo::files::Caption::SaveFile))
                                   : QString();
    // A cancelled choice clears the target, so the export steps that follow
    // cannot write into a folder chosen earlier.
    selection.batchExportTarget = chosen;
    if (chosen.isEmpty())
        return;
    // Exports go into a "Macro" folder inside the chosen one. A mkdir that fails because the
    // folder already exists does not stop the target being set.
    const QString target = chosen + QStringLiteral("/Macro");
    QDir().mkdir(target);
    selection.batchExportTarget = target;
}

void MacroExchange::saveMacroFile_batch(int macroLevel, const QVariantList &macroFileName,
                                        const QVariantList &macroFileType)
{
    // Nothing is exported before getbatchPath has set a target, or when the level is outside 0..5.
    if (selection.batchExportTarget.isEmpty() || macroLevel < 0 || macroLevel > deepestLevel)
        return;
    // A path-like name among the selected ancestors stops the whole export, since it would take
    // the mirrored path out of the target.
    for (int i = 0; i < macroLevel; ++i) {
        if (isPathLike(selection.names[i]))
            return;
    }
    const MacroLibrary library(store, selection);
    // The folder under the target that mirrors the selected library folder at this level.
    const QString counterpart = selection.folderPath(selection.batchExportTarget, macroLevel);
    // Names and types are paired by position; entries past the shorter list are ignored.
    const int count = std::min(macroFileName.size(), macroFileType.size());
    for (int i = 0; i < count; ++i) {
        const QString name = macroFileName[i].toString();
        if (isPathLike(name))
            continue;
        const int type = macroFileType[i].toInt();
        // Type 0 copies the macro out as "name.mc" and type 1 creates the subfolder; other types
        // are ignored.
        if (type == 0) {
            const QString source = library.macroPath(macroLevel, name);
            exportCopy(source, counterpart + QLatin1Char('/') + name + QStringLiteral(".mc"));
        } else if (type == 1) {
            QDir().mkdir(counterpart + QLatin1Char('/') + name);
        }
    }
}

QString MacroExchange::loadMacroFile_batch()
{
    // Cleared first, so that a cancelled or refused choice leaves nothing for the later walk.
    selection.batchImportSource.clear();
    SettingsDialogs *dialogs = store.dialogs();
    if (!dialogs)
        return {};
    const QString chosen = dialogs->existingDirectory(
        kairo::files::caption(store, kairo::files::Caption::OpenDirectory));
    // The base name stops at the first dot, so the folder "my.set" becomes the library folder
    // "my".
    const QString folder = QFileInfo(chosen).baseName();
    // The desktop is refused both by its folder name and by its real location.
    const bool isDesktop =
        folder == QLatin1String("Desktop") || sameDirectory(chosen, dialogs->desktopDirectory());
    if (chosen.isEmpty() || isDesktop || isPathLike(folder))
        return {};
    selection.batchImportSource = chosen;
    // The library's top folder is named after the source folder; if it already exists, the import
    // merges into it.
    QDir().mkdir(store.macroDir() + QLatin1Char('/') + folder);
    return folder;
}

void MacroExchange::loadMacroFile_sub_batch()
{
    const QString source = selection.batchImportSource;
    if (source.isEmpty())
        return;
    // Empties the lists of the previous walk before this one fills them.
    selection.clearWalk();
    const QString top = QFileInfo(source).baseName();
    if (isPathLike(top))
        return;

    // Library folder of each source folder met so far.
    QHash<QString, QString> libraryOf;
    // The walk reports a folder before its contents, so when a macro arrives its dir has already
    // been given a library folder in this map.
    libraryOf.insert(source, store.macroDir() + QLatin1Char('/') + top);
    TreeWalk walk;
    walk.extension = QStringLiteral("mc");
    walk.skippedLinks = &selection.skippedLinks;
    // Each source ".mc" file becomes a ".bin" file in the matching library folder.
    walk.onMacro = [&](int depth, const QString &dir, const QString &file) {
        const QString name = QFileInfo(file).baseName();
        if (isPathLike(name))
            return;
        // Only a macro the library now holds is listed.
        if (imported(exchangeFile(dir, name, file),
                     libraryOf.value(dir) + QLatin1Char('/') + name + QStringLiteral(".bin")))
            selection.walkMacros[depth - 1].append(name);
    };
    walk.onFolder = [&](int depth, const QString &dir, const QString &folder) {
        // A path-like folder is skipped together with everything below it.
        if (isPathLike(folder))
            return false;
        selection.walkFolders[depth - 1].append(folder);
        const QString library = libraryOf.value(dir) + QLatin1Char('/') + folder;
        // The folder is created before its contents are copied; one that already exists is kept.
        QDir().mkdir(library);
        libraryOf.insert(dir + QDir::separator() + folder, library);
        return true;
    };
    walk.start(source);
}

QStringList MacroExchange::getMacroFileName_batch(int macroLevel, int macroType)
{
    // Levels run 1..5, the walk's depths. Type 0 lists macros and any other type lists folders.
    if (macroLevel < 1 || macroLevel > deepestLevel)
        return {};
    if (macroType == 0)
        return selection.walkMacros[macroLevel - 1];
    if (macroLevel > int(selection.walkFolders.size()))
        return {};
    return selection.walkFolders[macroLevel - 1];
}

QStringList MacroExchange::skippedLinks() const
{
    return selection.skippedLinks;
}

void MacroExchange::searchMacroFile_sub_batch(const QString &currentName, int currentLevel,
                                              int deleteLevel)
{
    // Starting levels 0..4 leave room for the walk below the start folder.
    if (currentLevel < 0 || currentLevel > 4)
        return;
    MacroLibrary library(store, selection);
    // A folder the library cannot resolve ends the search before the lists are cleared.
    const QString start = library.folderPath(currentLevel, currentName);
    if (start.isEmpty())
        return;
    selection.clearWalk();
    // The start folder's group carries its ancestors' names like any other.
    const QString startGroup = selection.joinedNames(currentLevel) + currentName;

    QStringList doomedGroups;
    // With deleteLevel 0 or less, the start folder's own group is removed as well.
    if (deleteLevel <= 0)
        doomedGroups.append(startGroup);
    // A group name joins its parent's group and the folder name with no separator: start group
    // "AB" plus folder "C" gives "ABC".
    QHash<QString, QString> groupOf;
    groupOf.insert(start, startGroup);
    TreeWalk walk;
    walk.extension = QStringLiteral("bin");
    walk.skippedLinks = &selection.skippedLinks;
    walk.onMacro = [&](int depth, const QString &, const QString &file) {
        // completeBaseName keeps inner dots, so "x.y.bin" is listed as "x.y".
        selection.walkMacros[depth - 1].append(QFileInfo(file).completeBaseName());
    };
    walk.onFolder = [&](int depth, const QString &dir, const QString &folder) {
        selection.walkFolders[depth - 1].append(folder);
        const QString group = groupOf.value(dir) + folder;
        groupOf.insert(dir + QDir::separator() + folder, group);
        // With deleteLevel 2, folders at depth 1 keep their groups, and those at depth 2 and
        // deeper lose them.
        if (depth >= deleteLevel)
            doomedGroups.append(group);
        return true;
    };
    walk.start(start);
    // The batch covers every group removal below; the folders and macro files themselves are not
    // touched here.
    const SettingsStore::Batch batch(store);
    for (const QString &group : doomedGroups)
        library.removeGroup(group);
}
