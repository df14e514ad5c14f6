// kairo-ctl's macro commands beside a copy of the program on the virtual
// mouse: the library as the window keeps it in name.bin and the macro
// folder, the blocks and matrices on the wire, and refused input that
// leaves every file as it was.

#include "tests/ctl/ctlrun.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace kairo::journey;

namespace {

// Writes a macro in the INI layout the library uses: a config group with index 0, total set to the
// number of lines, the given repeat and did -1, then one macro/N key per action line. For example
// {"1,B", "0,30", "2,B"} gives total 3 and keys macro/0 to macro/2.
void writeMacro(const QString &path, const QStringList &lines, int repeat)
{
    // QSettings writes pending values when it is destroyed, so the file is complete once this
    // function returns.
    QSettings macro(path, QSettings::IniFormat);
    macro.setValue("config/index", 0);
    macro.setValue("config/total", lines.size());
    macro.setValue("config/repeat", repeat);
    macro.setValue("config/did", -1);
    for (int i = 0; i < lines.size(); ++i)
        macro.setValue("macro/" + QString::number(i), lines.at(i));
}

// The tree the macro page leaves for folder Games (Aim, Spray) and macro
// Fire; Aim plays on office button 3.
void seedLibrary(const ProgramCopy &copy, bool aimBound)
{
    // Creates the subfolder that the Games entry in name.bin stands for, so the two macros in it
    // have a place to go.
    QDir().mkpath(copy.path("modules/macro/Games"));
    writeMacro(copy.path("modules/macro/Games/Aim.bin"), {"1,B", "0,30", "2,B"}, 1);
    writeMacro(copy.path("modules/macro/Games/Spray.bin"), {"3,MS-L", "4,MS-L"}, 2);
    writeMacro(copy.path("modules/macro/Fire.bin"), {"1,F", "2,F"}, 1);
    QSettings names(copy.path("modules/setting/name.bin"), QSettings::IniFormat);
    // Writes three parallel lists under one group: the entry names, a type per entry ("1" for a
    // folder and "0" for a macro, as the JSON listing in journey reads them back), and the same
    // level repeated once per entry.
    const auto container = [&](const QString &group, const QStringList &entries,
                               const QStringList &types, int level) {
        names.setValue(group + "/macroName", entries);
        names.setValue(group + "/macroType", types);
        names.setValue(group + "/level", QStringList(entries.size(), QString::number(level)));
    };
    container("macro", {"Games", "Fire"}, {"1", "0"}, 0);
    container("Games", {"Aim", "Spray"}, {"0", "0"}, 1);
    // Button 3 is kept under slot 2. Binding Aim there is what makes the "delete bound without
    // mouse" row need the mouse.
    if (aimBound) {
        QSettings profile(copy.profile(), QSettings::IniFormat);
        profile.setValue("mouseKeyMatrix/2", QStringList{"4", "0", "2", "0"});
        profile.setValue("mouseMacroKey/2", "Aim");
    }
}

// Every file of the library with its bytes, and the name lists.
QMap<QString, QByteArray> libraryFiles(const ProgramCopy &copy)
{
    // The name lists count as part of the library. Folders are walked too, so a folder that is
    // created or removed adds or drops a key and the comparison in refused fails.
    QMap<QString, QByteArray> files{{"name.bin", fileText(copy.path("modules/setting/name.bin"))}};
    QDirIterator it(copy.path("modules/macro"), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, fileText(path));
    }
    return files;
}

// Collects the macro blocks sent to one slot. A block is recognised by opcode 0x0f for family 560
// and 0x13 otherwise, a first parameter of slot + 1 (slot 2 gives 3), and a bulk of at least 128
// bytes.
QList<Command> blocksTo(const QList<Command> &sent, const QString &family, int slot)
{
    const quint8 opcode = family == QLatin1String("560") ? 0x0f : 0x13;
    QList<Command> blocks;
    for (const Command &c : sent) {
        if (c.opcode == opcode && quint8(c.params.at(0)) == slot + 1 && c.bulk.size() >= 128)
            blocks << c;
    }
    return blocks;
}

// Record `button` of every office matrix sent; records 3 and 4 travel swapped.
QList<QByteArray> officeRecords(const QList<Command> &sent, const QString &family, int button)
{
    // Each record is four bytes at position * 4 and is returned as hex, so button 2 reads bytes 8
    // to 11. Only matrices whose first parameter is 1 and whose bulk is at least 64 bytes count.
    const quint8 opcode = family == QLatin1String("560") ? 0x0d : 0x12;
    const int position = button == 3 ? 4 : button == 4 ? 3 : button;
    QList<QByteArray> records;
    for (const Command &c : sent) {
        if (c.opcode == opcode && quint8(c.params.at(0)) == 1 && c.bulk.size() >= 64)
            records << c.bulk.mid(position * 4, 4).toHex();
    }
    return records;
}

// Only warns on a nonzero exit or any error text, and still returns the run, so the caller's
// comparison reports the failure with that context printed.
CtlRun ok(const ProgramCopy &copy, const QStringList &args)
{
    const CtlRun run = runCtl(copy, args);
    if (run.exitCode != 0 || !run.err.isEmpty())
        qWarning("%s: exit %d, %s", qPrintable(args.join(u' ')), run.exitCode, qPrintable(run.err));
    return run;
}

} // namespace

class CtlMacroTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs journey once per family; the family picks the opcodes in blocksTo and officeRecords.
    void journey_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("553") << QStringLiteral("553");
        QTest::newRow("560") << QStringLiteral("560");
    }

    // Import, list, show, export and import again, bind, delete: each step
    // read back through the next, the files and the wire.
    void journey()
    {
        QFETCH(QString, family);
        ProgramCopy copy;
        // prepared returns an empty string when the copy is ready.
        QVERIFY(prepared(copy, family).isEmpty());
        // Aim is left unbound so that deleting it later must not reach the mouse.
        seedLibrary(copy, false);
        QFile file(copy.path("Reload.mc"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Four actions and repeat 3, which show must print back as down A, 50 ms, up A, 20 ms.
        file.write("[config]\nindex=0\ntotal=4\nrepeat=3\ndid=-1\n\n"
                   "[macro]\n0=\"1,A\"\n1=\"0,50\"\n2=2,A\n3=\"0,20\"\n");
        file.close();

        // Relative to the caller's folder, the copy's.
        QCOMPARE(ok(copy, {"macro", "import", "Reload.mc"}).out,
                 QStringLiteral("Imported macro Reload\n"));
        QVERIFY(QFile::exists(copy.path("modules/macro/Reload.bin")));
        // A folder comes first with its macros indented under it, then the top-level entries, with
        // the new import last.
        QCOMPARE(ok(copy, {"macro", "list"}).out,
                 QStringLiteral("Games/\n  Aim\n  Spray\nFire\nReload\n"));
        const QJsonArray listed =
            QJsonDocument::fromJson(ok(copy, {"macro", "list", "--json"}).out.toUtf8()).array();
        // Five entries: Games, Aim, Spray, Fire, Reload, so index 2 is Spray at level 1.
        QCOMPARE(listed.size(), 5);
        QCOMPARE(
            listed.at(0).toObject(),
            (QJsonObject{{"name", "Games"}, {"path", "Games"}, {"folder", true}, {"level", 0}}));
        QCOMPARE(listed.at(2).toObject(),
                 (QJsonObject{
                     {"name", "Spray"}, {"path", "Games/Spray"}, {"folder", false}, {"level", 1}}));

        // Kept so the copy that goes through export and import can be compared with it.
        const QString reloadShown = ok(copy, {"macro", "show", "Reload"}).out;
        QCOMPARE(reloadShown, QStringLiteral("↓ A\n50 ms\n↑ A\n20 ms\nRepeat: 3\n"));
        const QJsonObject spray =
            QJsonDocument::fromJson(
                ok(copy, {"macro", "show", "Games/Spray", "--json"}).out.toUtf8())
                .object();
        QCOMPARE(spray["repeat"].toInt(), 2);
        QCOMPARE(spray["actions"].toArray(), (QJsonArray{"↓ MS-L", "↑ MS-L"}));

        QVERIFY(QDir().mkpath(copy.path("again")));
        // Exports to a path relative to the copy and imports it back by its absolute path. The new
        // macro takes its name, Again, from the file name.
        ok(copy, {"macro", "export", "Reload", "again/Again.mc"});
        ok(copy, {"macro", "import", copy.path("again/Again.mc")});
        QCOMPARE(ok(copy, {"macro", "show", "Again"}).out, reloadShown);

        // Marks the end of the wire log so that commands reads only what bind sends.
        int from = lineCount(copy.wireLog());
        QCOMPARE(ok(copy, {"macro", "bind", "3", "Reload"}).out,
                 QStringLiteral("office button 3: macro:Reload\n"));
        const QMap<QString, QString> bound = iniLines(copy.profile());
        // The same matrix record that seedLibrary writes for a bound Aim.
        QCOMPARE(bound.value("mouseKeyMatrix/2"), QStringLiteral("4, 0, 2, 0"));
        QCOMPARE(bound.value("mouseMacroKey/2"), QStringLiteral("Reload"));
        const QList<Command> sent = commands(copy.wireLog(), from);
        // Button 3 is slot 2.
        const QList<Command> blocks = blocksTo(sent, family, 2);
        QCOMPARE(blocks.size(), 1);
        // Repeat 3; A down for 50 ms, A up; the closing pair.
        QCOMPARE(blocks.first().bulk.left(8).toHex(), QByteArray("0003050481040000"));
        // The first office matrix sent holds this record at bytes 8 to 11.
        QCOMPARE(officeRecords(sent, family, 2).value(0), QByteArray("09000300"));

        from = lineCount(copy.wireLog());
        QCOMPARE(ok(copy, {"macro", "delete", "Reload"}).out, QStringLiteral("Deleted Reload\n"));
        QVERIFY(!QFile::exists(copy.path("modules/macro/Reload.bin")));
        // Deleting a bound macro must undo its matrix in the profile and send exactly one office
        // matrix with another record at that place.
        QVERIFY(iniLines(copy.profile()).value("mouseKeyMatrix/2") != "4, 0, 2, 0");
        const QList<QByteArray> unbound = officeRecords(commands(copy.wireLog(), from), family, 2);
        QVERIFY2(unbound.size() == 1 && unbound.first() != "09000300",
                 unbound.join(' ').constData());

        // Inside a folder, nothing bound: the mouse is not asked.
        from = lineCount(copy.wireLog());
        ok(copy, {"macro", "delete", "Games/Aim"});
        QVERIFY(!QFile::exists(copy.path("modules/macro/Games/Aim.bin")));
        // The wire log has no new lines.
        QCOMPARE(lineCount(copy.wireLog()), from);
        // Reload is gone and Again has taken its place at the end.
        QCOMPARE(ok(copy, {"macro", "list"}).out, QStringLiteral("Games/\n  Spray\nFire\nAgain\n"));
    }

    // Refused input: one line naming what failed, and nothing stored, moved
    // or sent.
    void refused_data()
    {
        QTest::addColumn<QStringList>("args"); // %1: the copy's folder
        QTest::addColumn<QString>("mouse");    // a setting of the virtual mouse, key=value
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        // Every row is prefixed with "macro". The mouse setting defaults to empty, which leaves
        // the virtual mouse as prepared sets it up.
        const auto row = [](const char *name, const QStringList &args, int exitCode,
                            const char *says, const char *mouse = "") {
            QTest::newRow(name) << (QStringList{"macro"} + args) << mouse << exitCode << says;
        };
        row("no verb", {}, 2, "needs a verb");
        row("unknown verb", {"rename", "Fire"}, 2, "no verb \"rename\"");
        row("show unknown", {"show", "Nope"}, 2, "no macro \"Nope\"");
        row("show a folder", {"show", "Games"}, 2, "no macro \"Games\"");
        row("export unknown", {"export", "Nope", "%1/Nope.mc"}, 2, "Nope");
        row("delete unknown", {"delete", "Games/Fire"}, 2, "Games/Fire");
        row("bind unknown", {"bind", "3", "Nope"}, 2, "Nope");
        row("import missing", {"import", "%1/Missing.mc"}, 5, "cannot read");
        // refused creates Other.mc as a directory.
        row("import a folder", {"import", "%1/Other.mc"}, 5, "not a macro file");
        row("import not .mc", {"import", "%1/modules/setting/p1.bin"}, 2, "FILE.mc");
        // refused makes Fire.mc a copy of Fire.bin, so the import clashes with the existing name.
        row("import listed", {"import", "%1/Fire.mc"}, 2, "already has a macro \"Fire\"");
        // The folder no/such does not exist in the copy.
        row("export unwritable", {"export", "Fire", "%1/no/such/Fire.mc"}, 5, "cannot write");
        row("bind button 1", {"bind", "1", "Fire"}, 2, "button 1");
        row("bind a kept button", {"bind", "7", "Fire"}, 2, "keeps button 7");
        // The copy is prepared as family 553, whose message gives 1 to 8. A word that is not a
        // number draws the wider 1 to 16 message.
        row("bind button 9 of 8", {"bind", "9", "Fire"}, 2, "1 to 8");
        row("bind button x", {"bind", "x", "Fire"}, 2, "1 to 16");
        row("bind without mouse", {"bind", "3", "Fire"}, 3, "plug it in", "plugged=false");
        row("delete bound without mouse", {"delete", "Games/Aim"}, 3, "plug it in",
            "plugged=false");
    }

    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mouse);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        ProgramCopy copy;
        QMap<QString, QString> settings;
        // Splits at the first '=', so "plugged=false" becomes key plugged with value false.
        if (!mouse.isEmpty())
            settings.insert(mouse.section(u'=', 0, 0), mouse.section(u'=', 1));
        QVERIFY(prepared(copy, QStringLiteral("553"), settings).isEmpty());
        // Aim is bound so that deleting it needs the mouse.
        seedLibrary(copy, true);
        QVERIFY(QDir().mkpath(copy.path("Other.mc")));
        QVERIFY(QFile::copy(copy.path("modules/macro/Fire.bin"), copy.path("Fire.mc")));
        // Snapshots are taken after seeding and before the run, so any write by kairo-ctl shows as
        // a difference.
        const QByteArray profileBefore = fileText(copy.profile());
        const auto libraryBefore = libraryFiles(copy);
        // %1 is replaced only now, because the copy's folder is known only after the copy exists.
        for (QString &arg : args)
            arg.replace(QStringLiteral("%1"), copy.folder());
        const CtlRun run = runCtl(copy, args);
        QCOMPARE(run.exitCode, exitCode);
        // Exactly one line, ending in a newline.
        QVERIFY2(run.err.startsWith(QStringLiteral("kairo-ctl: ")) && run.err.count(u'\n') == 1,
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(fileText(copy.profile()), profileBefore);
        QCOMPARE(libraryFiles(copy), libraryBefore);
        QCOMPARE(wireLines(copy.wireLog(), 0), QStringList());
    }
};

QTEST_GUILESS_MAIN(CtlMacroTest)
#include "test_ctl_macro.moc"
