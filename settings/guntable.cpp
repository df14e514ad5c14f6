/*
 * Keeps gun records in an INI file at path, one key per gun name under the gunData section. Each
 * call opens the file afresh through DurableIni. Each call first checks that the file exists, and
 * returns false or nothing when it does not. Writes go through committed, which warns through the
 * store when the table was built from one. The path-only constructor leaves store null, so its
 * failed writes stay silent.
 */
#include "settings/guntable.h"

#include "settings/durableini.h"
#include "settings/namelists.h"
#include "settings/settingsstore.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString gunGroup = QStringLiteral("gunData");

QString gunKey(const QString &name)
{
    return gunGroup + QLatin1Char('/') + name;
}

// Values the caller did not pass count as empty text.
QString field(const QVariantList &record, int position)
{
    // Positions past the end of the record read as empty text, so a short list is treated as
    // having blank fields.
    return position < record.size() ? record[position].toString() : QString();
}

// A name the table could not list again: "/" or "\" would store it as a
// sub-key ("/" alone is the whole section), an unpaired surrogate under
// another spelling. An empty name means "none" to the callers.
bool isUnlistable(const QString &name)
{
    return !name.isEmpty() && kairo::names::isUnfitName(name);
}

} // namespace

GunTable::GunTable(SettingsStore &store)
    : path(store.gunDataPath())
    , store(&store)
{}

GunTable::GunTable(const QString &gunDataPath)
    : path(gunDataPath)
{}

bool GunTable::mouseSaveGundata(const QVariant &index, const QVariantList &src6)
{
    const QString name = index.toString();
    // The index's text is the key, so ProfileSend's gun 0 is stored under "0". An empty or
    // unlistable name writes nothing.
    if (!QFileInfo(path).isFile() || name.isEmpty() || isUnlistable(name))
        return false;
    QVariantList record;
    // Always six fields: missing ones become empty strings and extra ones are dropped.
    for (int i = 0; i < 6; ++i)
        record.append(i < src6.size() ? src6[i] : QVariant(QString()));
    DurableIni file(path);
    QSettings &guns = file.settings();
    guns.setValue(gunKey(name), record);
    return committed(file);
}

bool GunTable::committed(DurableIni &file)
{
    // On failure the person is warned only when a store was given.
    if (file.commit())
        return true;
    if (store)
        store->warnNotSaved(path, file.readHasFailed());
    return false;
}

bool GunTable::modifyGundata(int modifyType, const QVariantList &src6)
{
    // Type 0 removes a record and type 1 replaces or renames one; any other type returns false.
    if (!QFileInfo(path).isFile() || (modifyType != 0 && modifyType != 1))
        return false;
    // Both the new name (field 0) and the old name (field 6) must be listable before anything is
    // touched.
    if (isUnlistable(field(src6, 0)) || isUnlistable(field(src6, 6)))
        return false;
    DurableIni file(path);
    QSettings &guns = file.settings();
    // An empty name would address the whole section, so it is never used.
    const QString name = field(src6, 0);
    if (modifyType == 0) {
        if (!name.isEmpty())
            guns.remove(gunKey(name));
    } else {
        // The old record is removed before the new one is written. When the two names are the
        // same, the key simply ends up holding the new fields.
        const QString oldName = field(src6, 6);
        if (!oldName.isEmpty())
            guns.remove(gunKey(oldName));
        if (!name.isEmpty()) {
            // Only fields 1..5 are stored, because the name is the key itself.
            QStringList record;
            for (int i = 1; i <= 5; ++i)
                record.append(field(src6, i));
            guns.setValue(gunKey(name), record);
        }
    }
    return committed(file);
}

QVariantList GunTable::getGunData(const QVariant &name)
{
    const QString key = name.toString();
    if (!QFileInfo(path).isFile() || key.isEmpty())
        return {};
    DurableIni file(path);
    QSettings &guns = file.settings();
    const QVariant value = guns.value(gunKey(key));
    // A name with no record gives an empty list; the values come back as strings.
    if (!value.isValid())
        return {};
    QVariantList record;
    for (const QString &item : value.toStringList())
        record.append(item);
    return record;
}

QStringList GunTable::getGunDataKey()
{
    if (!QFileInfo(path).isFile())
        return {};
    DurableIni file(path);
    QSettings &guns = file.settings();
    // The group is entered on a file that goes away at return, so it is never ended.
    guns.beginGroup(gunGroup);
    return guns.childKeys();
}

QVariantList GunTable::builtInRecord(int gun)
{
    // Six built-in guns; a number outside 0..5 gives an empty name with the same default fields.
    static const QStringList names{QStringLiteral("M416"),  QStringLiteral("AKM"),
                                   QStringLiteral("M16A4"), QStringLiteral("SCAR-L"),
                                   QStringLiteral("UNP9"),  QStringLiteral("Thomson")};
    // Fields are name, key "L-Click", period 10, X 0, Y 10 and times 0.
    return {names.value(gun),    QStringLiteral("L-Click"), QStringLiteral("10"),
            QStringLiteral("0"), QStringLiteral("10"),      QStringLiteral("0")};
}
