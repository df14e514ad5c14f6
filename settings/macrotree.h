#pragma once

// The macro library as one list in the window's tree order: every folder is
// followed by what it holds. name.bin keeps one container of ten parallel
// lists per folder; the macro pages read and write them the same way
// (modules/qml/common/MacroTree.js), so both leave the lists as the other
// expects them.

#include "settings/macrolibrary.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class SettingsStore;
struct MacroSelection;

struct MacroTreeEntry {
    QString name;
    bool isFolder = false;
    int level = 0;       // 0 at the top of the library
    QStringList folders; // the folders it lies in, outermost first
    bool showImg = false;
    int txtMargin = 0;
    std::array<int, 5> no{-1, -1, -1, -1, -1}; // its folders' places in their containers

    // FOLDER/.../NAME: names never hold a slash, so the path is unambiguous.
    QString path() const;
};

class MacroTree
{
public:
    // Read from name.bin at once.
    MacroTree(SettingsStore &store, MacroSelection &selection);

    const QList<MacroTreeEntry> &entries() const { return tree; }
    int indexOf(const QString &path) const;
    bool isListedAtTop(const QString &name) const;

    // Points the library's level-and-name slots at the entry.
    void select(const MacroTreeEntry &entry);
    MacroLibrary &library() { return macroLibrary; }

    // Lists a macro whose file is already in the top folder of the library.
    void addAtTop(const QString &name);
    // The names of the macros the entry is or holds.
    QStringList macrosIn(int index) const;
    // The macro page's Delete: the file or folder and its lists.
    void remove(int index);

private:
    void read();
    void appendContainer(const QStringList &names, const QStringList &types,
                         const QStringList &shows, const QStringList &margins,
                         const QStringList &folders, const std::array<int, 5> &no);
    void selectPath(const QStringList &folders, int level);
    void normalize();
    void writeContainer(int parent, int att, const QString &name);
    void writeSubtree(int index);
    void forgetGroupsBelow(int top, int level);

    int subtreeEnd(int index) const;
    QList<int> childIndices(int parent) const;
    int parentIndex(int index) const;
    int topFolder(int index) const;

    SettingsStore &store;
    MacroSelection &selection;
    MacroLibrary macroLibrary;
    QList<MacroTreeEntry> tree;
};
