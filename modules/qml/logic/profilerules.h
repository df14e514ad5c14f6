/*
 * Registers ProfileRules as a QML singleton whose static calls answer the profile panel's
 * questions about an entry list and keep no state of their own.
 */
#pragma once

// The profile panel's face of the host profile list (settings/profilelist.h):
// entries as { textValue, profileNo } maps in list order.

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ProfileRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int maxProfiles READ maxProfiles CONSTANT)
public:
    // The default parent lets the QML engine construct the singleton itself.
    explicit ProfileRules(QObject *parent = nullptr)
        : QObject(parent)
    {}

    // Not invokable: QML reads it through the constant maxProfiles property instead.
    static int maxProfiles();
    Q_INVOKABLE static QVariantList parseStored(const QStringList &stored);
    Q_INVOKABLE static QStringList storedList(const QVariantList &entries);
    Q_INVOKABLE static int indexOfNumber(const QVariantList &entries, int number);
    Q_INVOKABLE static bool nameTaken(const QVariantList &entries, const QString &name, int except);
    Q_INVOKABLE static QString firstFreeName(const QVariantList &entries);
    Q_INVOKABLE static int firstFreeNumber(const QVariantList &entries);
    Q_INVOKABLE static bool canDelete(const QVariantList &entries, int index, int inUse);
};
