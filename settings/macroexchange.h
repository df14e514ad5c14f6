#pragma once

// Taking macros out of and into the library as .mc files, one at a time or
// as whole folder trees, and the tree walk that clears stale name groups.

#include <QString>
#include <QStringList>
#include <QVariantList>

class SettingsStore;
class MacroLibrary;
struct MacroSelection;

// What became of one macro file taken in or given out.
enum class MacroFileOutcome {
    Done,
    NoFolder,    // the depth names no folder of the library
    UnfitName,   // the file's name cannot become a library name, or the reverse
    NotAFile,    // a folder, a device, or too large to be a macro
    NotImported, // unreadable, or the library could not take the copy
    NotExported
};

struct MacroImport {
    MacroFileOutcome outcome = MacroFileOutcome::Done;
    QString name;   // the macro the library now holds
    QString source; // the file read, in the spelling the import used
};

class MacroExchange
{
public:
    MacroExchange(SettingsStore &store, MacroSelection &selection);

    QString loadMacroFile(int macroLevel, int selectType);
    void saveMacroFile(int macroLevel, const QString &macroName);
    // The two above once the file is chosen, telling nobody: depth 0 is the
    // top of the library, depth k the selected folder s1..sk.
    MacroImport importFile(const QString &chosen, int depth);
    MacroFileOutcome exportFile(int macroLevel, const QString &macroName, const QString &chosen);
    QString loadMacroFile_batch();
    void loadMacroFile_sub_batch();
    QStringList getMacroFileName_batch(int macroLevel, int macroType);
    // Links the last walk left alone (files and folders), named relative to
    // the folder it started from; a walk never follows a link.
    QStringList skippedLinks() const;
    void getbatchPath();
    void saveMacroFile_batch(int macroLevel, const QVariantList &macroFileName,
                             const QVariantList &macroFileType);
    void searchMacroFile_sub_batch(const QString &currentName, int currentLevel, int deleteLevel);

private:
    // Copies an import into the library, telling the user when it failed.
    bool imported(const QString &source, const QString &destination);
    void exportCopy(const QString &source, const QString &destination);
    void warnAbout(const MacroImport &import);

    SettingsStore &store;
    MacroSelection &selection;
};
