// The rules kairo-ctl reads its arguments by and the window shares with it,
// without a mouse or a window: button functions as text, the stored
// numbers of the settings pages, the profile list.

#include "core/ctl/ctlarguments.h"
#include "core/ctl/ctlfunctions.h"
#include "operations/settingvalues.h"
#include "settings/profilelist.h"

#include <QtTest>

using Code = ButtonFunctions::Code;
// Lets Code be used as a QTest data column.
Q_DECLARE_METATYPE(Code)

class CtlRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void functionsRoundTrip_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Code>("code");
        QTest::addColumn<QString>("shown");
        // Each row gives what a user types, the four-field code it must parse to, and the text
        // that text() prints for that code.
        QTest::newRow("window name") << "Left Key" << Code{0, 0, 0xF0, 0} << "Left Key";
        QTest::newRow("machine name, any case") << "VOLUME-UP" << Code{3, 0, 0xE9, 0} << "Volumn+";
        QTest::newRow("disabled") << "Disabled" << Code{0, 0, 0, 0} << "disabled";
        QTest::newRow("modifier alias") << "ctrl+z" << Code{2, 1, 0x1D, 0} << "LCtrl+Z";
        QTest::newRow("two modifiers, two keys")
            << "Shift+Alt+F4+Esc" << Code{2, 0b110, 0x3D, 0x29} << "LShift+LAlt+F4+Esc";
        // The key name itself contains '+', so parse must not split it there.
        QTest::newRow("a key holding the separator")
            << "RCtrl+KP+" << Code{2, 0x10, 0x57, 0} << "RCtrl+KP+";
        QTest::newRow("one key") << "a" << Code{2, 0, 0x04, 0} << "A";
        QTest::newRow("fire") << "fire:Space:120:0" << Code{1, 0x2C, 120, 0} << "fire:Space:120:0";
    }

    // What show prints, set button takes back to the same code.
    void functionsRoundTrip()
    {
        // Three checks per row: typed parses to the code, the code prints as shown, and shown
        // parses back to the same code.
        QFETCH(QString, typed);
        QFETCH(Code, code);
        QFETCH(QString, shown);
        const auto parsed = kairo::ctl::functions::parse(typed);
        QVERIFY2(parsed.code.has_value(), qPrintable(parsed.error));
        QCOMPARE(*parsed.code, code);
        QCOMPARE(kairo::ctl::functions::text(code), shown);
        QCOMPARE(kairo::ctl::functions::parse(shown).code, std::optional<Code>(code));
    }

    void functionsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("unknown name") << "Teleport";
        QTest::newRow("unknown key in a combination") << "Ctrl+Nope";
        QTest::newRow("fire without its count") << "fire:A:10";
        QTest::newRow("fire period off the list") << "fire:A:11:1";
        QTest::newRow("fire count too high") << "fire:A:10:256";
    }

    // A refusal must give both no code and an error message.
    void functionsRefused()
    {
        QFETCH(QString, typed);
        const auto parsed = kairo::ctl::functions::parse(typed);
        QVERIFY(!parsed.code.has_value());
        QVERIFY(!parsed.error.isEmpty());
    }

    // Every machine name is unique and names its own function.
    void machineNamesAreUnique()
    {
        QSet<QString> names;
        // Each name must not have been seen before and must come back from machineName for its own
        // code, so no two codes share a name.
        for (const ButtonFunctions::Fixed &f : ButtonFunctions::fixedTable()) {
            const QString name = QString::fromLatin1(f.machineName);
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            QCOMPARE(kairo::ctl::functions::machineName(f.code), name);
        }
    }

    // Every tenth of a millimetre the slider offers has a position that reads
    // back as that distance.
    void liftOffPositions()
    {
        // Covers 0.3 mm to 2.0 mm; for example 15 must read back as "1.5mm".
        for (int tenths = 3; tenths <= 20; ++tenths) {
            const auto position = SettingValues::lodPosition(tenths);
            QVERIFY2(position.has_value(), qPrintable(QString::number(tenths)));
            QVERIFY(*position >= SettingValues::lodFirstPosition
                    && *position <= SettingValues::lodLastPosition);
            QCOMPARE(SettingValues::lodText(*position),
                     QString::number(tenths / 10.0) + QStringLiteral("mm"));
        }
        // 0.2 mm and 2.1 mm lie outside the slider and have no position.
        QVERIFY(!SettingValues::lodPosition(2));
        QVERIFY(!SettingValues::lodPosition(21));
    }

    void storedNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        // The leading integer is read after blanks and an optional sign, and anything after it is
        // ignored. With no digits the second argument, 99, is returned.
        QTest::newRow("number") << "170" << 170;
        QTest::newRow("leading blanks and sign") << "  -3" << -3;
        QTest::newRow("text after the number") << "12px" << 12;
        QTest::newRow("no number") << "px" << 99;
        QTest::newRow("empty") << "" << 99;
    }

    // As the pages' parseInt reads them, with 99 for a value that is none.
    void storedNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        QCOMPARE(SettingValues::storedInt(stored, 99), read);
    }

    void profileListRead()
    {
        using ProfileList::Entry;
        // A name without a digit 0..5, and a number already taken, name no file.
        const QList<Entry> entries =
            ProfileList::parse({"Standard0", "Aim1", "Broken", "Seven7", "Again1", "Scope3",
                                "Four4", "Five5", "Two2", "Extra"});
        QStringList read;
        for (const Entry &e : entries)
            read << e.name + u':' + QString::number(e.number);
        QCOMPARE(read,
                 QStringList({"Standard:0", "Aim:1", "Scope:3", "Four:4", "Five:5", "Two:2"}));
        // stored joins name and number back into one string.
        QCOMPARE(ProfileList::stored(entries).first(), QStringLiteral("Standard0"));
        // Full: no number and no entry left.
        QCOMPARE(ProfileList::firstFreeNumber(entries), -1);
        // The first three entries use 0, 1 and 3, so 2 is the first number free.
        QCOMPARE(ProfileList::firstFreeNumber(entries.mid(0, 3)), 2);
        // profile_0 and profile_1 are taken, so the next name is profile_2.
        QCOMPARE(ProfileList::firstFreeName({{"profile_0", 1}, {"profile_1", 2}}),
                 QStringLiteral("profile_2"));
        // Aim is entry 1, so with 1 as the third argument it does not clash with itself.
        QVERIFY(ProfileList::nameTaken(entries, "Aim", 0));
        QVERIFY(!ProfileList::nameTaken(entries, "Aim", 1));
        // The expected results: number 0 is refused, 2 is refused as in use when the third
        // argument is 3, 1 may go, and 6 names no entry.
        QVERIFY(!ProfileList::canDelete(entries, 0, 3));
        QVERIFY(!ProfileList::canDelete(entries, 2, 3)); // in use
        QVERIFY(ProfileList::canDelete(entries, 1, 3));
        QVERIFY(!ProfileList::canDelete(entries, 6, 3));
    }

    // Options may stand anywhere; values of options are checked where read.
    void argumentsRead()
    {
        // "-5" stays a plain word, and --mode game reads as 1.
        const auto parsed =
            kairo::ctl::parseArguments({"set", "--json", "button", "--mode", "game", "-5", "x"});
        QVERIFY(parsed.error.isEmpty());
        QVERIFY(parsed.json);
        QCOMPARE(parsed.mode, std::optional<int>(1));
        QCOMPARE(parsed.words, QStringList({"set", "button", "-5", "x"}));
        // A missing value, a profile of 6 and an unknown mode word are each refused with an error.
        QVERIFY(!kairo::ctl::parseArguments({"show", "--profile"}).error.isEmpty());
        QVERIFY(!kairo::ctl::parseArguments({"show", "--profile", "6"}).error.isEmpty());
        QVERIFY(!kairo::ctl::parseArguments({"set", "--mode", "work"}).error.isEmpty());
        // An unknown help topic gives empty text.
        QVERIFY(kairo::ctl::helpText(QStringLiteral("nothing")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(CtlRulesTest)
#include "test_ctl_rules.moc"
