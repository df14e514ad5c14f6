/*
 * Converts between the stored profile list and Entry values and answers the panel's questions
 * about that list: which file number or default name is still free, whether a name is taken, and
 * whether an entry may be deleted. stored writes each entry back as its name with the number
 * appended, which parse splits apart again. Lookups scan the list, which parse caps at maxProfiles
 * entries.
 */
#include "settings/profilelist.h"

namespace ProfileList {

QList<Entry> parse(const QStringList &stored)
{
    QList<Entry> entries;
    for (const QString &text : stored) {
        if (entries.size() >= maxProfiles)
            break;
        // The last character is the file number. An empty string gives a null QChar, which is
        // below '0', so the entry is dropped. For example, "Work3" becomes name "Work" with number
        // 3, and "Work7" is skipped.
        const QChar digit = text.isEmpty() ? QChar() : text.back();
        if (digit < u'0' || digit > u'5')
            continue;
        const int number = digit.unicode() - u'0';
        // When two entries share a number, the first one keeps it and any later ones are dropped.
        if (indexOfNumber(entries, number) >= 0)
            continue;
        entries.append({text.chopped(1), number});
    }
    return entries;
}

QStringList stored(const QList<Entry> &entries)
{
    QStringList list;
    for (const Entry &e : entries)
        list << e.name + QString::number(e.number);
    return list;
}

int indexOfNumber(const QList<Entry> &entries, int number)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).number == number)
            return int(i);
    }
    return -1;
}

bool nameTaken(const QList<Entry> &entries, const QString &name, int except)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i != except && entries.at(i).name == name)
            return true;
    }
    return false;
}

QString firstFreeName(const QList<Entry> &entries)
{
    // Tries profile_0 through profile_11 in order. Returns an empty string when entries already
    // use all twelve names.
    for (int n = 0; n < nameNumbers; ++n) {
        const QString name = QStringLiteral("profile_%1").arg(n);
        if (!nameTaken(entries, name, -1))
            return name;
    }
    return {};
}

int firstFreeNumber(const QList<Entry> &entries)
{
    for (int n = 0; n < maxProfiles; ++n) {
        if (indexOfNumber(entries, n) < 0)
            return n;
    }
    // Only reached when numbers 0 to 5 are all taken.
    return -1;
}

bool canDelete(const QList<Entry> &entries, int index, int inUse)
{
    // Index 0 is never deletable, and neither is an out-of-range index.
    return index > 0 && index < entries.size() && entries.at(index).number != inUse;
}

} // namespace ProfileList
