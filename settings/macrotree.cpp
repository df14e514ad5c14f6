#include "settings/macrotree.h"

#include "settings/macroexchange.h"
#include "settings/macroselection.h"
#include "settings/namelists.h"
#include "settings/settingsstore.h"

#include <QRegularExpression>

#include <optional>

namespace {

constexpr int deepestLevel = 5;

// Folders show their icon a little further out than macros; both step in by depth.
int marginFor(int level, bool isFolder)
{
    return 20 + 20 * level + (isFolder ? 10 : 0);
}

// As the pages read a stored number: its leading digits, whatever follows.
std::optional<int> leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

QStringList storedList(const QVariant &value)
{
    return kairo::names::withoutPlaceholder(value.toStringList());
}

} // namespace

QString MacroTreeEntry::path() const
{
    return (folders + QStringList{name}).join(u'/');
}

MacroTree::MacroTree(SettingsStore &store, MacroSelection &selection)
    : store(store)
    , selection(selection)
    , macroLibrary(store, selection)
{
    read();
}

int MacroTree::indexOf(const QString &path) const
{
    for (qsizetype i = 0; i < tree.size(); ++i) {
        if (tree.at(i).path() == path)
            return int(i);
    }
    return -1;
}

bool MacroTree::isListedAtTop(const QString &name) const
{
    const int found = indexOf(name);
    return found >= 0 && tree.at(found).level == 0;
}

void MacroTree::select(const MacroTreeEntry &entry)
{
    selectPath(entry.folders, entry.level);
}

void MacroTree::selectPath(const QStringList &folders, int level)
{
    const auto name = [&](int i) { return QVariant(folders.value(i)); };
    macroLibrary.setMacroSelectName(name(0), name(1), name(2), name(3), name(4));
    macroLibrary.setMacroLevel(level);
}

void MacroTree::read()
{
    tree.clear();
    const QStringList names = storedList(macroLibrary.getNameList(0));
    if (names.isEmpty())
        return;
    appendContainer(names, storedList(macroLibrary.getMacroList_Att(0)),
                    storedList(macroLibrary.getMacroList_Att(1)),
                    storedList(macroLibrary.getMacroList_Att(2)), {}, {-1, -1, -1, -1, -1});
}

// Depth, folders and places come from the walk itself, so an entry can be
// addressed even where its stored attribute lists are short.
void MacroTree::appendContainer(const QStringList &names, const QStringList &types,
                                const QStringList &shows, const QStringList &margins,
                                const QStringList &folders, const std::array<int, 5> &no)
{
    const int level = int(folders.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        MacroTreeEntry entry{names.at(i), types.value(i) == QLatin1String("1"), level, folders};
        entry.showImg = i < shows.size() ? shows.at(i) == QLatin1String("true") : entry.isFolder;
        entry.txtMargin =
            leadingNumber(margins.value(i)).value_or(marginFor(level, entry.isFolder));
        entry.no = no;
        tree << entry;
        if (!entry.isFolder || level >= deepestLevel)
            continue;
        // The children's group: the folder's ancestors and its own name, read
        // at the children's level.
        selectPath(folders, level + 1);
        const QStringList childNames = storedList(macroLibrary.getMacroSubList_Att(4, entry.name));
        if (childNames.isEmpty())
            continue;
        std::array<int, 5> childNo = no;
        childNo[level] = int(i);
        appendContainer(childNames, storedList(macroLibrary.getMacroSubList_Att(0, entry.name)),
                        storedList(macroLibrary.getMacroSubList_Att(1, entry.name)),
                        storedList(macroLibrary.getMacroSubList_Att(2, entry.name)),
                        folders + QStringList{entry.name}, childNo);
    }
}

// Folders, places and margins from the order and levels alone, so that an
// insertion or removal needs no other bookkeeping.
void MacroTree::normalize()
{
    QStringList names;
    QList<int> places;
    std::array<int, deepestLevel + 2> counts{};
    for (MacroTreeEntry &entry : tree) {
        const int level = entry.level;
        names.resize(level);
        places.resize(level);
        for (int k = level + 1; k < int(counts.size()); ++k)
            counts[k] = 0;
        entry.no = {-1, -1, -1, -1, -1};
        for (int a = 0; a < level && a < 5; ++a)
            entry.no[a] = places.at(a);
        entry.folders = names;
        entry.showImg = entry.isFolder;
        entry.txtMargin = marginFor(level, entry.isFolder);
        places << counts[level]++;
        names << entry.name;
    }
}

int MacroTree::subtreeEnd(int index) const
{
    int end = index + 1;
    while (end < tree.size() && tree.at(end).level > tree.at(index).level)
        ++end;
    return end;
}

QList<int> MacroTree::childIndices(int parent) const
{
    QList<int> children;
    const int level = parent < 0 ? 0 : tree.at(parent).level + 1;
    const int end = parent < 0 ? int(tree.size()) : subtreeEnd(parent);
    for (int i = parent + 1; i < end; ++i) {
        if (tree.at(i).level == level)
            children << i;
    }
    return children;
}

int MacroTree::parentIndex(int index) const
{
    for (int i = index - 1; i >= 0; --i) {
        if (tree.at(i).level < tree.at(index).level)
            return i;
    }
    return -1;
}

int MacroTree::topFolder(int index) const
{
    for (int i = index; i >= 0; --i) {
        if (tree.at(i).level == 0)
            return tree.at(i).isFolder ? i : -1;
    }
    return -1;
}

// With att 0 the library also clears the group a folder called `name` inside
// this container would have, so that a new or removed entry leaves no stale
// lists behind.
void MacroTree::writeContainer(int parent, int att, const QString &name)
{
    const QStringList folders =
        parent < 0 ? QStringList() : tree.at(parent).folders + QStringList{tree.at(parent).name};
    const int level = int(folders.size());
    selectPath(folders, level);
    // The library clears s1..s(L-1) + current; the container's own name in
    // front makes that the group of `name` inside this container.
    const QString current = level > 0 ? folders.last() + name : name;
    std::array<QStringList, 10> lists;
    for (int child : childIndices(parent)) {
        const MacroTreeEntry &e = tree.at(child);
        lists[0] << e.name;
        lists[1] << QString::number(e.isFolder ? 1 : 0);
        lists[2] << (e.showImg ? QStringLiteral("true") : QStringLiteral("false"));
        lists[3] << QString::number(e.txtMargin);
        lists[4] << QString::number(e.level);
        for (int k = 0; k < 5; ++k)
            lists[5 + k] << QString::number(e.no[k]);
    }
    macroLibrary.updataMacroList(att, level, current, lists[0], lists[1], lists[2], lists[3],
                                 lists[4], lists[5], lists[6], lists[7], lists[8], lists[9]);
}

void MacroTree::writeSubtree(int index)
{
    const int end = subtreeEnd(index);
    for (int i = index; i < end; ++i) {
        if (tree.at(i).isFolder)
            writeContainer(i, 1, {});
    }
}

void MacroTree::addAtTop(const QString &name)
{
    tree << MacroTreeEntry{name, false, 0, {}};
    normalize();
    writeContainer(-1, 0, name);
}

// The groups at that depth and below, in the whole top folder: the
// removed entry's siblings' too, which writeSubtree then writes anew.
void MacroTree::forgetGroupsBelow(int top, int level)
{
    selectPath({}, 0);
    MacroExchange(store, selection).searchMacroFile_sub_batch(tree.at(top).name, 0, level);
}

QStringList MacroTree::macrosIn(int index) const
{
    QStringList names;
    const int end = subtreeEnd(index);
    for (int i = index; i < end; ++i) {
        if (!tree.at(i).isFolder)
            names << tree.at(i).name;
    }
    return names;
}

void MacroTree::remove(int index)
{
    const MacroTreeEntry entry = tree.at(index);
    const int top = topFolder(index);
    if (top >= 0)
        forgetGroupsBelow(top, entry.level);
    select(entry);
    macroLibrary.deleteMacroIni(entry.level, entry.isFolder ? 1 : 0, entry.name);
    const int parent = parentIndex(index);
    tree.remove(index, subtreeEnd(index) - index);
    normalize();
    writeContainer(parent, 0, entry.name);
    if (top >= 0 && top != index)
        writeSubtree(top);
}
