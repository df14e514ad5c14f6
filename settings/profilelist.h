#pragma once

// The host profiles as name.bin keeps them: one list whose entries are the
// display name with the profile's file number (one digit) appended. The panel
// and kairo-ctl work on plain entries in list order.

#include <QList>
#include <QString>
#include <QStringList>

namespace ProfileList {

constexpr int maxProfiles = 6;
// New names are "profile_" + the first free number below this.
constexpr int nameNumbers = 12;

struct Entry {
    QString name;
    int number = 0;
};

// Entries of the stored list, read without its placeholder. An entry whose
// last character is not a digit 0..5, or whose number an earlier entry
// already has, names no file we could switch to and is dropped.
QList<Entry> parse(const QStringList &stored);
QStringList stored(const QList<Entry> &entries);

int indexOfNumber(const QList<Entry> &entries, int number);
// Whether another entry than `except` already shows `name`.
bool nameTaken(const QList<Entry> &entries, const QString &name, int except);
QString firstFreeName(const QList<Entry> &entries);
// -1 once every profile file is in use.
int firstFreeNumber(const QList<Entry> &entries);
// Only files the user created may go: never the first entry, never the one in use.
bool canDelete(const QList<Entry> &entries, int index, int inUse);

} // namespace ProfileList
