/*
 * Converts between the panel's entry maps, with textValue and profileNo keys, and
 * ProfileList::Entry values, and hands each question to the ProfileList function of the same name.
 * Every query that takes a list rebuilds the entries from the maps on each call, so nothing is
 * cached and the QML list stays the only copy.
 */
#include "modules/qml/logic/profilerules.h"

#include "settings/profilelist.h"

#include <QVariantMap>

namespace {

// A missing key yields an empty name or number 0 rather than an error, and an item that is not a
// map becomes such an entry too.
QList<ProfileList::Entry> entriesOf(const QVariantList &maps)
{
    QList<ProfileList::Entry> entries;
    for (const QVariant &value : maps) {
        const QVariantMap map = value.toMap();
        // Entries keep the list's order, since indexOfNumber and canDelete work with positions in
        // it.
        entries.append({map.value(QStringLiteral("textValue")).toString(),
                        map.value(QStringLiteral("profileNo")).toInt()});
    }
    return entries;
}

} // namespace

int ProfileRules::maxProfiles()
{
    return ProfileList::maxProfiles;
}

// The reverse of entriesOf: each parsed entry becomes a map with the same two keys, so the result
// can go straight back to storedList.
QVariantList ProfileRules::parseStored(const QStringList &stored)
{
    QVariantList maps;
    for (const ProfileList::Entry &e : ProfileList::parse(stored))
        maps << QVariantMap{{QStringLiteral("textValue"), e.name},
                            {QStringLiteral("profileNo"), e.number}};
    return maps;
}

QStringList ProfileRules::storedList(const QVariantList &entries)
{
    return ProfileList::stored(entriesOf(entries));
}

int ProfileRules::indexOfNumber(const QVariantList &entries, int number)
{
    return ProfileList::indexOfNumber(entriesOf(entries), number);
}

bool ProfileRules::nameTaken(const QVariantList &entries, const QString &name, int except)
{
    return ProfileList::nameTaken(entriesOf(entries), name, except);
}

QString ProfileRules::firstFreeName(const QVariantList &entries)
{
    return ProfileList::firstFreeName(entriesOf(entries));
}

int ProfileRules::firstFreeNumber(const QVariantList &entries)
{
    return ProfileList::firstFreeNumber(entriesOf(entries));
}

bool ProfileRules::canDelete(const QVariantList &entries, int index, int inUse)
{
    return ProfileList::canDelete(entriesOf(entries), index, inUse);
}
