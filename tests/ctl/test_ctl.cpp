// kairo-ctl as people run it: its own process beside a copy of the program,
// on the preloaded virtual mouse of either family, alone or with the window
// of that copy running. What it answers is checked against the profile file
// and the wire, and the two ways against each other.

#include "tests/ctl/ctlrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace kairo::journey;

namespace {

// The set forms the data rows share: the command, the profile line it must
// leave and what show must print back.
struct SetForm {
    // The arguments passed to one kairo-ctl process, without the program name.
    QStringList args;
    // The profile line to check, as "section/key" in the form iniLines returns it.
    QString key;
    // The whole stored line expected after the command; empty means the line is not compared, as
    // for "lod 1.2", where only show's output is checked.
    QString value;
    // A substring that show must print; "lod off" only checks "mm off" because the distance stays
    // whatever it was before.
    QString shown;
};

// Built once and shared by three tests: storesSendsAndShows runs each form on a fresh copy, while
// sameThroughTheWindow runs all of them one after another on the same copy, so there each form
// sees what the earlier ones stored. Button n is stored under key n-1 of the matrix of its mode:
// button 3 goes to mouseKeyMatrix/2, game button 4 to mouseKeyMatrix2/3. Report rate 250 is stored
// as 1 but shown as "250 Hz", so the profile holds a code rather than hertz.
const QList<SetForm> &setForms()
{
    static const QList<SetForm> forms{
        {{"set", "dpi", "2", "2500"},
         "mouse/dpiValueArray",
         "1000, 2500, 2000, 3000, 4000, 5000, 6000, 7000",
         "DPI 2:           2500 on"},
        {{"set", "dpi-enabled", "7", "on"},
         "mouse/dpiEnableArray",
         "1, 1, 1, 1, 1, 1, 1, 0",
         "DPI 7:           6000 on"},
        {{"set", "dpi-colour", "3", "#12AB56"},
         "mouse/dpiColorArray",
         "#ff0000, #00ff00, #12ab56, #ffff00, #ff00ff, #00ffff",
         "#12ab56"},
        {{"set", "dpi-stages", "3"}, "mouse/currentDpiCount", "3", "Stages in use:   3"},
        {{"set", "report-rate", "250"}, "mouse/reportRate", "1", "Report rate:     250 Hz"},
        {{"set", "lod", "1.2"}, "mouse/lod", "", "Lift-off:        1.2mm on"},
        {{"set", "lod", "off"}, "mouse/lodEn", "0", "mm off"},
        {{"set", "mode", "game"}, "mouse/mouseMode", "1", "Mode:            game"},
        {{"set", "button", "3", "Mute"},
         "mouseKeyMatrix/2",
         "3, 0, 226, 0",
         "office button 3: Mute"},
        {{"set", "button", "--mode", "game", "4", "ctrl+z"},
         "mouseKeyMatrix2/3",
         "2, 1, 29, 0",
         "game button 4:   LCtrl+Z"},
        {{"set", "button", "5", "fire:A:50:3"},
         "mouseKeyMatrix/4",
         "1, 4, 50, 3",
         "office button 5: fire:A:50:3"},
        {{"set", "button", "2", "dpi-up"},
         "mouseKeyMatrix/1",
         "5, 0, 1, 0",
         "office button 2: DPI+"},
        {{"set", "button", "6", "disabled"},
         "mouseKeyMatrix/5",
         "0, 0, 0, 0",
         "office button 6: disabled"},
    };
    return forms;
}

// After the set forms, the whole-profile commands, each of which the window
// also answers; relative files are the caller's.
const QList<QStringList> &profileForms()
{
    // Order matters because the commands run in sequence on one copy. "new Aim" creates profile 1,
    // "switch 1" puts it in use and "set dpi" changes it. "export" writes aim.pf into the copy's
    // folder, which is kairo-ctl's working directory. "switch 0" and "apply aim.pf" then load that
    // file into profile 0, before the rename and the reset.
    static const QList<QStringList> forms{
        {"profile", "new", "Aim"},           {"profile", "switch", "1"},
        {"set", "dpi", "1", "4500"},         {"profile", "export", "1", "aim.pf"},
        {"profile", "switch", "0"},          {"apply", "aim.pf"},
        {"profile", "rename", "1", "Scope"}, {"reset", "--yes"},
    };
    return forms;
}

// Keeps only what the host sent. Both tests are needed: " feature-in " has no " in " with a space
// on each side, so the second test alone would let feature-in lines through.
QStringList hostLines(const QStringList &lines)
{
    QStringList sent;
    for (const QString &line : lines) {
        if (!line.contains(QLatin1String(" feature-in ")) && !line.contains(QLatin1String(" in ")))
            sent << line;
    }
    return sent;
}

} // namespace

// Each test starts kairo-ctl as a separate process through runCtl. The virtual mouse's memory
// lives in mouse.json inside the copy, so one run sees what an earlier run sent.
class CtlTest : public QObject
{
    Q_OBJECT

private slots:
    // Two families times thirteen forms gives 26 rows, named like "553 set dpi 2 2500". Each row
    // carries the form's index, and the test looks the form up in setForms().
    void storesSendsAndShows_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("form");
        for (const QString family : {QStringLiteral("553"), QStringLiteral("560")}) {
            for (int i = 0; i < setForms().size(); ++i)
                QTest::addRow("%s %s", qPrintable(family),
                              qPrintable(setForms().at(i).args.join(u' ')))
                    << family << i;
        }
    }

    // Each set form stores its line, sends, and reads back through show.
    void storesSendsAndShows()
    {
        QFETCH(QString, family);
        QFETCH(int, form);
        const SetForm &set = setForms().at(form);
        // A fresh copy per row, so no form sees another form's changes and the wire log starts
        // empty.
        ProgramCopy copy;
        QVERIFY2(prepared(copy, family).isEmpty(), "copy");
        const CtlRun run = runCtl(copy, set.args);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // A successful command writes nothing to stderr.
        QVERIFY(run.err.isEmpty());
        const QString stored = iniLines(copy.profile()).value(set.key);
        if (!set.value.isEmpty())
            QCOMPARE(stored, set.value);
        // Any logged line counts, reads included, since the copy is new.
        QVERIFY2(!wireLines(copy.wireLog(), 0).isEmpty(), "nothing was sent");
        // A second process, so what show prints can only come from what the first run left in the
        // files or in the mouse's memory.
        const CtlRun shown = runCtl(copy, {"show"});
        QCOMPARE(shown.exitCode, 0);
        QVERIFY2(shown.out.contains(set.shown), qPrintable(shown.out));
    }

    // The stage codes the mouse receives for a DPI change are the ones the
    // window sends for those values.
    void dpiReachesTheMouse_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("553") << QStringLiteral("553");
        QTest::newRow("560") << QStringLiteral("560");
    }

    void dpiReachesTheMouse()
    {
        QFETCH(QString, family);
        ProgramCopy copy;
        QVERIFY(prepared(copy, family).isEmpty());
        // Stage 1 is the first entry of dpiValueArray, which is what the next comparison checks.
        QCOMPARE(runCtl(copy, {"set", "dpi", "1", "3500"}).exitCode, 0);
        const QList<int> values = iniInts(copy.profile(), QStringLiteral("dpiValueArray"));
        QCOMPARE(values.value(0), 3500);
        const QList<QByteArray> sent = sentDpiCodes(commands(copy.wireLog(), 0), family);
        const QByteArray expected = expectedCodes(
            family, values, iniInts(copy.profile(), QStringLiteral("dpiEnableArray")));
        QVERIFY2(sent.contains(expected), describe(sent).constData());
    }

    // With the copy's window running, the same commands go to it: the same
    // lines in the profile, the same reports on the wire, and the window's
    // page shows what was stored.
    void sameThroughTheWindow_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("553") << QStringLiteral("553");
        QTest::newRow("560") << QStringLiteral("560");
    }

    // Two copies of the same family: "alone" runs kairo-ctl with its own virtual mouse, while
    // "windowed" has the program's window running, and its kairo-ctl can only reach the mouse
    // through that window.
    void sameThroughTheWindow()
    {
        QFETCH(QString, family);
        ProgramCopy alone;
        ProgramCopy windowed;
        QVERIFY(prepared(alone, family).isEmpty());
        QVERIFY(prepared(windowed, family).isEmpty());
        QProcess kairo;
        WId window = 0;
        QRect geometry;
        QVERIFY2(windowed.startShown(kairo, windowed.environment(), window, geometry).isEmpty(),
                 "kairo did not show");
        // Past the start-up lock, when the window takes actions.
        QTest::qWait(scaled(2500));
        // Thirteen set forms followed by eight profile forms, so 21 commands in one fixed order.
        QList<QStringList> forms;
        for (const SetForm &set : setForms())
            forms << set.args;
        forms << profileForms();
        // Before each command, both copies' settings lines and wire-log lengths are recorded, so
        // only this command's effect is compared.
        for (const QStringList &args : forms) {
            const auto aloneBefore = settingsLines(alone);
            const int aloneFrom = lineCount(alone.wireLog());
            QCOMPARE(runCtl(alone, args).exitCode, 0);
            const auto windowedBefore = settingsLines(windowed);
            const int windowedFrom = lineCount(windowed.wireLog());
            // Without the virtual mouse of its own: only the window can answer.
            const CtlRun run = runCtl(windowed, args, Preload::Nothing);
            QVERIFY2(run.exitCode == 0, qPrintable(args.join(u' ') + u' ' + run.err));
            // changedLines only covers keys that were added or altered, so a line removed in one
            // copy and not in the other passes unnoticed.
            QCOMPARE(changedLines(windowedBefore, settingsLines(windowed)),
                     changedLines(aloneBefore, settingsLines(alone)));
            // What the host sent; the mouse's answers tell what the window's
            // start left in it besides.
            const QStringList sentAlone = hostLines(wireLines(alone.wireLog(), aloneFrom));
            const QStringList sentWindowed = hostLines(wireLines(windowed.wireLog(), windowedFrom));
            // Alone, the tool first makes the reads the window made on connecting.
            QCOMPARE(sentAlone.mid(sentAlone.size() - sentWindowed.size()), sentWindowed);
        }
        const QString log = QString::fromUtf8(fileText(windowed.programLog()));
        // The count must reach 20 for the 21 commands, one fewer than the number run.
        QVERIFY2(log.count(QStringLiteral("showStoredPage")) >= forms.size() - 1,
                 "the window was not told to show the stored pages");
        // Only the last 2000 characters of the log are printed when this check fails.
        QVERIFY2(!log.contains(QStringLiteral("TypeError")) && !log.contains("ReferenceError"),
                 qPrintable(log.right(2000)));
        // The window's process is stopped only after every check above has passed.
        kairo::test::stopProgram(kairo);
    }

    // Refused input stores nothing and sends nothing; every error is one line.
    void refused_data()
    {
        // The rows expect exit code 2 for refused arguments, 3 when the mouse is unplugged or
        // cannot be opened, and 5 for a missing file.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mouse"); // a setting of the virtual mouse, key=value
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::newRow("no command") << QStringList{} << "" << 2 << "name a command";
        QTest::newRow("unknown command") << QStringList{"frob"} << "" << 2 << "no command";
        QTest::newRow("unknown option") << QStringList{"set", "--fast"} << "" << 2 << "--fast";
        QTest::newRow("unknown setting") << QStringList{"set", "speed", "3"} << "" << 2 << "speed";
        QTest::newRow("stage 9") << QStringList{"set", "dpi", "9", "1000"} << "" << 2 << "stage";
        QTest::newRow("dpi off the step")
            << QStringList{"set", "dpi", "1", "1234"} << "" << 2 << "steps of 500";
        QTest::newRow("dpi too high")
            << QStringList{"set", "dpi", "1", "9000"} << "" << 2 << "500 to 7000";
        QTest::newRow("white stage colour")
            << QStringList{"set", "dpi-colour", "7", "#ff0000"} << "" << 2 << "white";
        QTest::newRow("colour name")
            << QStringList{"set", "dpi-colour", "1", "red"} << "" << 2 << "#rrggbb";
        QTest::newRow("rate 300") << QStringList{"set", "report-rate", "300"} << "" << 2 << "125";
        QTest::newRow("lod 2.5") << QStringList{"set", "lod", "2.5"} << "" << 2 << "0.3 to 2.0";
        QTest::newRow("mode sport") << QStringList{"set", "mode", "sport"} << "" << 2 << "office";
        QTest::newRow("button 1 muted")
            << QStringList{"set", "button", "1", "mute"} << "" << 2 << "button 1";
        QTest::newRow("button the mouse keeps")
            << QStringList{"set", "button", "7", "left"} << "" << 2 << "keeps button 7";
        QTest::newRow("button 9 of 8")
            << QStringList{"set", "button", "9", "left"} << "" << 2 << "1 to 8";
        QTest::newRow("unknown function")
            << QStringList{"set", "button", "2", "Teleport"} << "" << 2 << "Teleport";
        QTest::newRow("fire period off the list")
            << QStringList{"set", "button", "2", "fire:A:15:3"} << "" << 2 << "period";
        QTest::newRow("unknown macro")
            << QStringList{"set", "button", "2", "macro:Reload"} << "" << 2 << "macro";
        QTest::newRow("profile 9") << QStringList{"show", "--profile", "9"} << "" << 2 << "0 to 5";
        // "plugged=false" becomes key 0/plugged in the copy's mouse.ini, through prepared().
        QTest::newRow("no mouse") << QStringList{"set", "dpi", "1", "1000"} << "plugged=false" << 3
                                  << "plug it in";
        QTest::newRow("no udev rule")
            << QStringList{"set", "dpi", "1", "1000"} << "openDenied=true" << 3 << "udev rule";
        QTest::newRow("unknown profile verb")
            << QStringList{"profile", "clone", "1"} << "" << 2 << "clone";
        QTest::newRow("switch to a profile not listed")
            << QStringList{"profile", "switch", "3"} << "" << 2 << "no profile 3";
        QTest::newRow("first profile deleted")
            << QStringList{"profile", "delete", "0"} << "" << 2 << "first profile";
        QTest::newRow("first profile renamed")
            << QStringList{"profile", "rename", "0", "Mine"} << "" << 2 << "keeps its name";
        QTest::newRow("import of a missing file")
            << QStringList{"profile", "import", "missing.pf"} << "" << 5 << "missing.pf";
        QTest::newRow("apply of a missing file")
            << QStringList{"apply", "missing.pf"} << "" << 5 << "missing.pf";
        QTest::newRow("reset without --yes") << QStringList{"reset"} << "" << 2 << "--yes";
    }

    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mouse);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        ProgramCopy copy;
        QMap<QString, QString> settings;
        // Splits at the first '=': "openDenied=true" gives the key openDenied and the value true;
        // anything after a second '=' stays in the value.
        if (!mouse.isEmpty())
            settings.insert(mouse.section(u'=', 0, 0), mouse.section(u'=', 1));
        // Every row uses the 553 family.
        QVERIFY(prepared(copy, QStringLiteral("553"), settings).isEmpty());
        const QByteArray profileBefore = fileText(copy.profile());
        const CtlRun run = runCtl(copy, args);
        QCOMPARE(run.exitCode, exitCode);
        // Exactly one line on stderr, and it carries the tool's prefix.
        QVERIFY2(run.err.startsWith(QStringLiteral("kairo-ctl: ")) && run.err.count(u'\n') == 1,
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // The profile must be byte-for-byte unchanged.
        QCOMPARE(fileText(copy.profile()), profileBefore);
        QCOMPARE(wireLines(copy.wireLog(), 0), QStringList());
    }

    // A mouse that stops answering: the setting is stored, and the tool
    // says the mouse did not take it.
    void notTaken()
    {
        ProgramCopy copy;
        // The device is unplugged after it has taken one more whole command, so a set that needs
        // more than one command loses the mouse partway through.
        QVERIFY(prepared(copy, QStringLiteral("553"), {{"unplugAfter", "1"}}).isEmpty());
        const CtlRun run = runCtl(copy, {"set", "dpi", "1", "3000"});
        QCOMPARE(run.exitCode, 4);
        QVERIFY2(run.err.contains(QStringLiteral("did not take")), qPrintable(run.err));
        // The value is stored even though exit code 4 reports that the mouse did not take it.
        QCOMPARE(iniInts(copy.profile(), QStringLiteral("dpiValueArray")).value(0), 3000);
    }

    // The profile panel's rules from the shell, each step read back from the
    // files: the list in name.bin, the profile files, the profile in use.
    void profileJourney()
    {
        ProgramCopy copy;
        QVERIFY(prepared(copy, QStringLiteral("553")).isEmpty());
        const QString names = copy.path(QStringLiteral("modules/setting/name.bin"));
        const QString config = copy.path(QStringLiteral("modules/setting/apConfig.bin"));
        // Each row is rendered as "number name", with "*" for the profile in use, for example "0
        // Standard*".
        const auto listed = [&copy] {
            QStringList rows;
            const CtlRun list = runCtl(copy, {"profile", "list", "--json"});
            for (const QJsonValue &row : QJsonDocument::fromJson(list.out.toUtf8()).array())
                rows << QStringLiteral("%1 %2%3")
                            .arg(row[QStringLiteral("number")].toInt())
                            .arg(row[QStringLiteral("name")].toString())
                            .arg(row[QStringLiteral("current")].toBool() ? "*" : "");
            return rows;
        };
        // A fresh copy lists only profile 0, which is in use.
        QCOMPARE(listed(), QStringList({"0 Standard*"}));
        QCOMPARE(runCtl(copy, {"profile", "new", "Aim"}).exitCode, 0);
        // A second "Aim" is refused as a duplicate name.
        QCOMPARE(runCtl(copy, {"profile", "new", "Aim"}).exitCode, 2);
        QCOMPARE(runCtl(copy, {"profile", "new", "Scope"}).exitCode, 0);
        QCOMPARE(listed(), QStringList({"0 Standard*", "1 Aim", "2 Scope"}));
        QVERIFY(fileText(names).contains("Aim1"));
        // A new profile starts from the factory's.
        QCOMPARE(fileText(copy.path(QStringLiteral("modules/setting/p2.bin"))),
                 fileText(copy.factory()));

        QCOMPARE(runCtl(copy, {"profile", "switch", "2"}).exitCode, 0);
        // The number of the profile in use is stored as profileNo in the [mouse] section of
        // apConfig.bin.
        QCOMPARE(iniValue(config, "mouse", "profileNo"), QStringLiteral("2"));
        // Deleting the profile in use is refused.
        QCOMPARE(runCtl(copy, {"profile", "delete", "2"}).exitCode, 2); // in use
        // The set goes to the profile in use, profile 2, which is why the check reads p3.bin.
        QCOMPARE(runCtl(copy, {"set", "dpi", "1", "5500"}).exitCode, 0);
        QCOMPARE(
            iniInts(copy.path(QStringLiteral("modules/setting/p3.bin")), "dpiValueArray").value(0),
            5500);
        QCOMPARE(runCtl(copy, {"profile", "export", "2", "scope.pf"}).exitCode, 0);
        QCOMPARE(runCtl(copy, {"profile", "rename", "2", "Sniper"}).exitCode, 0);
        // Renaming to a name another profile holds is refused.
        QCOMPARE(runCtl(copy, {"profile", "rename", "1", "Sniper"}).exitCode, 2); // taken

        QCOMPARE(runCtl(copy, {"profile", "switch", "0"}).exitCode, 0);
        QCOMPARE(runCtl(copy, {"profile", "delete", "1"}).exitCode, 0);
        QCOMPARE(runCtl(copy, {"profile", "import", "scope.pf"}).exitCode, 0);
        // The imported profile takes the freed number 1, is listed after 2 and is named profile_0.
        // Its file, p2.bin, holds the exported 5500.
        QCOMPARE(listed(), QStringList({"0 Standard*", "2 Sniper", "1 profile_0"}));
        QCOMPARE(
            iniInts(copy.path(QStringLiteral("modules/setting/p2.bin")), "dpiValueArray").value(0),
            5500);

        // Apply makes the profile in use hold the file and sends it; reset
        // brings the factory's back.
        const int from = lineCount(copy.wireLog());
        QCOMPARE(runCtl(copy, {"apply", "scope.pf"}).exitCode, 0);
        QCOMPARE(iniInts(copy.profile(), "dpiValueArray").value(0), 5500);
        const QList<QByteArray> sent = sentDpiCodes(commands(copy.wireLog(), from), "553");
        // The first byte of the last DPI block sent must be the stage 1 code for 5500, so apply
        // sent the file's values.
        QVERIFY(!sent.isEmpty() && quint8(sent.last().at(0)) == code3320(5500));
        QCOMPARE(runCtl(copy, {"reset", "--yes"}).exitCode, 0);
        // Reset restores the profile in use, profile 0, to the factory file's DPI values.
        QCOMPARE(iniInts(copy.profile(), "dpiValueArray"),
                 iniInts(copy.factory(), "dpiValueArray"));
    }

    // What scripts read: list and show as JSON, the functions with their names.
    void machineReadable()
    {
        ProgramCopy copy;
        // Uses the 560 family, and the default DeviceConfig otherwise.
        QVERIFY(prepared(copy, QStringLiteral("560")).isEmpty());
        const CtlRun list = runCtl(copy, {"list", "--json"});
        QCOMPARE(list.exitCode, 0);
        const QJsonArray mice = QJsonDocument::fromJson(list.out.toUtf8()).array();
        QCOMPARE(mice.size(), 1);
        QCOMPARE(mice.at(0)[QStringLiteral("family")].toString(), QStringLiteral("560"));
        // The id is the default vid and pid in lowercase hex, 0x04d9 and 0xa09f.
        QCOMPARE(mice.at(0)[QStringLiteral("id")].toString(), QStringLiteral("04d9:a09f"));
        // The default config has openDenied false, so the device can be opened.
        QVERIFY(mice.at(0)[QStringLiteral("canOpen")].toBool());

        // The global --json option is accepted before the command name.
        const CtlRun shown = runCtl(copy, {"--json", "show"});
        QCOMPARE(shown.exitCode, 0);
        const QJsonObject show = QJsonDocument::fromJson(shown.out.toUtf8()).object();
        QCOMPARE(show[QStringLiteral("dpi")].toArray().size(), 8);
        QCOMPARE(show[QStringLiteral("buttons")][QStringLiteral("office")].toArray().size(), 16);
        QCOMPARE(
            show[QStringLiteral("buttons")][QStringLiteral("office")][0][QStringLiteral("name")]
                .toString(),
            QStringLiteral("left"));
        QVERIFY(show.contains(QStringLiteral("deviceProfile")));
        // The shown preset's effect and colour, as the lighting page reads them.
        const QJsonObject lighting = show[QStringLiteral("lighting")].toObject();
        // The effect must be one of the six names the lighting page uses.
        QVERIFY2(QStringList(
                     {"Static", "Breath", "Neon", "Circulating Water", "Symmetrical Flow", "OFF"})
                     .contains(lighting[QStringLiteral("effect")].toString()),
                 qPrintable(QJsonDocument(lighting).toJson()));
        // The colour must be lowercase, in #rrggbb form.
        QVERIFY(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$"))
                    .match(lighting[QStringLiteral("colour")].toString())
                    .hasMatch());

        const CtlRun functions = runCtl(copy, {"functions"});
        QCOMPARE(functions.exitCode, 0);
        // Every machine name is taken back by set button.
        for (const QString &line : functions.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QString name = line.section(u'\t', 0, 0);
            QCOMPARE(runCtl(copy, {"set", "button", "3", name}).exitCode, 0);
        }
    }
};

// No GUI application in the test process; the window runs as its own process, started by
// startShown.
QTEST_GUILESS_MAIN(CtlTest)
#include "test_ctl.moc"
