/*
 * Checks how the virtual mouse simulator builds its list of devices from an INI file and how it
 * saves and restores a mouse's firmware memory as JSON. Each test writes its text into the
 * temporary directory shared by the whole class. It then loads that text through
 * loadDeviceConfigs, or through devicesFromEnvironment by way of the KAIRO_VIRTUAL_MOUSE_CONFIG
 * variable. Each field read back is compared with the written value or with a default-constructed
 * DeviceConfig.
 */
#include "sim/virtualmouse.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace kairo::sim;

class TestSimConfig : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // Writes the bytes to a file inside the temporary directory and returns its full path for the
    // loader.
    QString write(const char *name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }

private slots:
    void severalDevicesAndMissingKeys()
    {
        // Section [0] sets every key, with vid in bare hex and pid in upper-case hex with a 0x
        // prefix. Sections [1] and [2] set one key each, so everything else must come from
        // defaults.
        const QString path =
            write("devices.ini",
                  "[0]\nfamily=560\nvid=1a2b\npid=0xA0FF\nusagePage=ff02\nusage=0001\n"
                  "usagePage2=ff03\nusage2=0002\nreportLength=64\nisEncode=true\nsCode=123456\n"
                  "plugged=false\nopenDenied=true\n"
                  "[1]\nisEncode=true\n"
                  "[2]\nsCode=777777\n");
        const QList<DeviceConfig> configs = loadDeviceConfigs(path);
        QCOMPARE(configs.size(), 3);
        const DeviceConfig &a = configs[0];
        QCOMPARE(a.family, QString("560"));
        QCOMPARE(a.vid, quint16(0x1a2b));
        QCOMPARE(a.pid, quint16(0xa0ff));
        QCOMPARE(a.usagePage, quint16(0xff02));
        QCOMPARE(a.usage, quint16(0x0001));
        QCOMPARE(a.usagePage2, quint16(0xff03));
        QCOMPARE(a.usage2, quint16(0x0002));
        QCOMPARE(a.reportLength, 64);
        QCOMPARE(a.isEncode, true);
        QCOMPARE(a.sCode, QString("123456"));
        QCOMPARE(a.plugged, false);
        QCOMPARE(a.openDenied, true);

        // A default-constructed DeviceConfig gives the expected value for each key a section
        // leaves out, so no default is hard-coded here.
        const DeviceConfig defaults;
        const DeviceConfig &b = configs[1];
        QCOMPARE(b.isEncode, true);
        QCOMPARE(b.family, defaults.family);
        QCOMPARE(b.vid, defaults.vid);
        QCOMPARE(b.pid, defaults.pid);
        QCOMPARE(b.usagePage2, defaults.usagePage2);
        QCOMPARE(b.reportLength, defaults.reportLength);
        QCOMPARE(b.sCode, defaults.sCode);
        QCOMPARE(b.plugged, true);
        QCOMPARE(b.openDenied, false);
        // Section [2] sets only sCode, and isEncode stays false, so a code on its own does not
        // turn encoding on.
        QCOMPARE(configs[2].isEncode, false);
    }

    void badValuesKeepDefaults()
    {
        // Each value fails to parse in its own way: non-hex text, a negative length and a word
        // that is not a boolean. Each field keeps its default.
        const QString path = write("bad.ini", "[0]\nvid=zz\nreportLength=-3\nisEncode=maybe\n");
        const DeviceConfig c = loadDeviceConfigs(path).value(0);
        QCOMPARE(c.vid, quint16(0x04d9));
        QCOMPARE(c.reportLength, 32);
        QCOMPARE(c.isEncode, false);
    }

    void noFileOrNoSectionsGivesTheDefaultDevice()
    {
        QCOMPARE(loadDeviceConfigs(dir.filePath("missing.ini")).size(), 1);
        // A section not named by a number is not read as a device, so the result is the single
        // default device with family 553.
        const QString path = write("empty.ini", "[other]\nfamily=560\n");
        const QList<DeviceConfig> configs = loadDeviceConfigs(path);
        QCOMPARE(configs.size(), 1);
        QCOMPARE(configs[0].family, QString("553"));
    }

    void environmentSelectsTheFile()
    {
        const QString path = write("env.ini", "[0]\nfamily=560\n[1]\nplugged=false\n");
        qputenv("KAIRO_VIRTUAL_MOUSE_CONFIG", path.toLocal8Bit());
        const QList<DeviceConfig> configs = devicesFromEnvironment();
        // The variable is cleared before the checks so a failed comparison cannot leave it set.
        // The final call shows that without it one default device is returned.
        qunsetenv("KAIRO_VIRTUAL_MOUSE_CONFIG");
        QCOMPARE(configs.size(), 2);
        QCOMPARE(configs[0].family, QString("560"));
        QCOMPARE(configs[1].plugged, false);
        QCOMPARE(devicesFromEnvironment().size(), 1);
    }

    // The memory a mouse keeps between programs reads back field by field,
    // so a tool run after another finds what the first one sent.
    void memoryReadsBackWhatWasWritten()
    {
        FirmwareState sent = FirmwareState::factory();
        sent.keyMatrices[2] = QByteArray(64, '\x11');
        sent.activeKeyMatrix = 3;
        sent.dpiCodes = QByteArray::fromHex("2122232425262728");
        sent.currentDpiStage = 4;
        sent.reportRate = 2;
        sent.profileReportRate[1] = 3;
        sent.liftOff = 0x70;
        sent.liftOffEnabled = false;
        sent.lightingEffect = 5;
        sent.stageColors = QByteArray(24, '\x7f');
        sent.gunData = {QByteArray::fromHex("00000501"), QByteArray::fromHex("03010702")};
        sent.macros[11] = QByteArray(128, '\x33');
        sent.profiles[4] = QByteArray(128, '\x44');
        sent.currentProfile = 2;
        // The two JSON objects are compared instead of the structs, so every field that is saved
        // must also be restored.
        const QJsonObject written = stateToJson(sent);
        QCOMPARE(stateToJson(stateFromJson(written)), written);
        // A memory without a field keeps the factory's.
        QJsonObject partial = written;
        partial.remove("reportRate");
        QCOMPARE(stateFromJson(partial).reportRate, FirmwareState::factory().reportRate);
    }
};

// Runs the tests without a GUI application, since nothing here needs one.
QTEST_GUILESS_MAIN(TestSimConfig)
#include "test_sim_config.moc"
