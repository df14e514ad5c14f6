/*
 * Implements the process-wide Simulator and the public kairo::sim calls that act on it. Every
 * public call takes the one mutex and attaches the devices from the environment on first use.
 * Calls on a single device go through withDevice, which returns a default value for an index out
 * of range. Feature and output reports are logged, checked and passed to the firmware functions.
 * After each accepted one, all devices' states are saved to the memory file when one is set. Plug,
 * unplug and permission changes tell udev listeners only after the lock is released.
 */
#include "sim/firmware.h"
#include "sim/simulator.h"
#include "sim/socketpath.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace kairo::sim {
namespace detail {
namespace {

// Counts up from start and wraps at 256. For example, size 4 with start 0xfe gives fe ff 00 01.
// This gives factory blocks contents that differ from block to block.
QByteArray patterned(int size, int start)
{
    QByteArray block(size, 0);
    for (int i = 0; i < size; ++i)
        block[i] = char((start + i) & 0xff);
    return block;
}

// Passes each block through sized with the length for its kind: 64 bytes for key matrices, 128 for
// key-matrix blocks, macros and profiles, and a fixed length for each single block. gunData and
// the numeric fields pass through unchanged. Used for state recalled from the memory file and for
// setState.
FirmwareState normalised(FirmwareState s)
{
    for (auto &m : s.keyMatrices)
        m = sized(m, 64);
    for (auto &m : s.keyMatrixBlocks)
        m = sized(m, 128);
    for (auto &m : s.macros)
        m = sized(m, 128);
    for (auto &p : s.profiles)
        p = sized(p, 128);
    s.dpiCodes = sized(s.dpiCodes, 8);
    s.keyboardOption553 = sized(s.keyboardOption553, 4);
    s.keyboardOption560 = sized(s.keyboardOption560, 2);
    s.fixedColor = sized(s.fixedColor, 3);
    s.stageColors = sized(s.stageColors, 24);
    s.stageColorsType2 = sized(s.stageColorsType2, 4);
    s.attributeBlock = sized(s.attributeBlock, 64);
    s.ledInstructOptions = sized(s.ledInstructOptions, 3);
    return s;
}

// Lowercase hex with a space between bytes, so 0x01 0xab gives "01 ab". Used for both log lines
// and the JSON state. stateFromJson reads the state back with fromHex, which skips the spaces.
QString hexBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// Opens, appends, flushes and closes the file for every record, so each line is on disk before the
// next call. An empty path or a failed open drops the line without any report.
void appendToFile(const QByteArray &path, const QString &line)
{
    if (path.isEmpty())
        return;
    if (FILE *f = std::fopen(path.constData(), "a")) {
        const QByteArray text = line.toUtf8() + '\n';
        std::fwrite(text.constData(), 1, size_t(text.size()), f);
        std::fflush(f);
        std::fclose(f);
    }
}

} // namespace

Simulator &Simulator::instance()
{
    // Function-local static initialisation is thread-safe, so concurrent first callers share one
    // instance.
    static Simulator *simulator =
        new Simulator; // never destroyed: host threads may outlive statics
    return *simulator;
}

// Rebuilds every device from scratch, which loses queued input, bulk transfers and the wire log.
// The log and memory paths are reread from the environment on each attach. The caller must hold
// mutex.
void Simulator::attachLocked(const QList<DeviceConfig> &configs)
{
    devices.clear();
    for (const DeviceConfig &config : configs) {
        Device d;
        d.config = config;
        d.state = FirmwareState::factory();
        // The key that featureOutLocked and featureReplyLocked use when config.isEncode is set.
        d.code = wire::secrecyCode(config.sCode);
        devices.push_back(std::move(d));
    }
    log.clear();
    logFilePath = qgetenv("KAIRO_VIRTUAL_MOUSE_LOG");
    memoryFilePath = qgetenv("KAIRO_VIRTUAL_MOUSE_MEMORY");
    // Must run after devices is rebuilt, because stored states are matched to devices by position.
    recallLocked();
    attachedAt = std::chrono::steady_clock::now();
    // Raising epoch makes every handle opened before this attach fail handleUsableLocked.
    ++epoch;
    attached = true;
    changed.notify_all();
}

void Simulator::ensureAttachedLocked()
{
    // Lazy attach: the first API call configures the devices from KAIRO_VIRTUAL_MOUSE_CONFIG.
    if (!attached)
        attachLocked(devicesFromEnvironment());
}

bool Simulator::handleUsableLocked(const Handle *h) const
{
    // A handle is usable only if no reset has happened since it was opened, its device index
    // exists, the device is plugged, and the device has not been unplugged since the open. An
    // unplug and replug raises plugCycle, so the old handle stays unusable.
    if (!h || h->epoch != epoch || h->device < 0 || h->device >= int(devices.size()))
        return false;
    const Device &d = devices[size_t(h->device)];
    return d.config.plugged && d.plugCycle == h->plugCycle;
}

void Simulator::recordLocked(int device, Direction direction, const QByteArray &bytes,
                             const QByteArray &plain)
{
    // Timestamps are milliseconds since the last attach. The in-memory log grows until
    // clearWireLog or a reset.
    const auto elapsed = std::chrono::steady_clock::now() - attachedAt;
    WireRecord r{std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), device,
                 direction, bytes, plain};
    log.append(r);
    appendToFile(logFilePath, formatWireLine(r));
}

QByteArray Simulator::featureReplyLocked(int device) const
{
    const Device &d = devices[size_t(device)];
    QByteArray wireBytes = d.replyPlain;
    // Scrambles from byte 1 onward with the device code. Byte 0 goes out as stored.
    if (d.config.isEncode)
        wire::scramble(reinterpret_cast<quint8 *>(wireBytes.data()) + 1, d.code.data());
    return wireBytes;
}

void Simulator::featureOutLocked(int device, const QByteArray &report)
{
    Device &d = devices[size_t(device)];
    // Works on a 9-byte copy. On encoding devices that copy is descrambled, and both the wire form
    // and the plain form are logged.
    QByteArray plain = sized(report, 9);
    if (d.config.isEncode)
        wire::descramble(reinterpret_cast<quint8 *>(plain.data()) + 1, d.code.data());
    recordLocked(device, Direction::FeatureOut, report, d.config.isEncode ? plain : report);

    const auto *block = reinterpret_cast<const quint8 *>(plain.constData()) + 1;
    // Tests report.size() rather than plain's size, because plain was already brought to 9 bytes
    // and would hide a short report. Block byte 7 must equal wire::checksum of the block.
    // Otherwise the command is counted as a protocol error and never runs.
    if (report.size() < 9 || wire::checksum(block) != block[7]) {
        ++d.state.protocolErrors;
        return;
    }
    if (d.bulk.remaining > 0) { // the previous transfer never completed
        ++d.state.protocolErrors;
        // A new command abandons the unfinished transfer before it runs.
        d.bulk = BulkTransfer{};
    }
    ++d.state.commandCount;
    firmwareCommand(d, block);
    // Saved after every accepted command, so a later process that uses the same memory file sees
    // the change.
    rememberLocked();
}

void Simulator::outputReportLocked(int device, const QByteArray &report)
{
    Device &d = devices[size_t(device)];
    recordLocked(device, Direction::Out, report, report);
    // Output reports carry only bulk data. A report that arrives with no transfer pending, or that
    // is empty, counts as an error. Byte 0 is stripped before the data reaches firmwareBulkData.
    if (d.bulk.remaining <= 0 || report.isEmpty()) {
        ++d.state.protocolErrors;
        return;
    }
    firmwareBulkData(d, report.mid(1));
    rememberLocked();
}

// A real mouse keeps what it was sent when the program that sent it ends;
// with a memory file, so does this one, for tools run one after another.
void Simulator::rememberLocked() const
{
    if (memoryFilePath.isEmpty())
        return;
    // One compact JSON array whose positions match the device indices. QSaveFile writes to a
    // temporary file, and commit replaces the target in one step, so recallLocked never reads a
    // half-written file. A failed open is ignored.
    QJsonArray states;
    for (const Device &d : devices)
        states.append(stateToJson(d.state));
    QSaveFile file(QString::fromLocal8Bit(memoryFilePath));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(states).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

void Simulator::recallLocked()
{
    QFile file(QString::fromLocal8Bit(memoryFilePath));
    // A missing or unreadable file leaves factory state. So does content that is not a JSON array,
    // because array() then returns an empty array.
    if (memoryFilePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QJsonArray states = QJsonDocument::fromJson(file.readAll()).array();
    // Stored entries beyond the device count are ignored. Devices without a stored entry keep
    // factory state.
    for (size_t i = 0; i < devices.size() && i < size_t(states.size()); ++i)
        devices[i].state = normalised(stateFromJson(states.at(qsizetype(i)).toObject()));
}

// The device index is not range-checked here, so it must be valid. Anything the caller read before
// the stall may have changed when the lock is taken again, because a reset or an unplug can run
// meanwhile.
void stallLocked(std::unique_lock<std::mutex> &lock, int device)
{
    Simulator &sim = Simulator::instance();
    const int ms = sim.devices[size_t(device)].config.stallMs;
    if (ms <= 0)
        return;
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    lock.lock();
}

void unplugIfDue(std::unique_lock<std::mutex> &lock, int device)
{
    Simulator &sim = Simulator::instance();
    // std::exchange reads and clears the flag in one step, so each due unplug happens once.
    const bool due = device >= 0 && device < int(sim.devices.size())
                     && std::exchange(sim.devices[size_t(device)].unplugDue, false);
    // Released before unplug, which takes the mutex itself through withDevice; std::mutex is not
    // recursive. Unlike stallLocked, the lock stays released on return.
    lock.unlock();
    if (due)
        kairo::sim::unplug(device);
}

QString pathOf(int device, Interface interface)
{
    // For example, device 2 with the command interface gives "virtual:2:command", the form
    // parsePath reads back.
    return QStringLiteral("virtual:%1:%2")
        .arg(device)
        .arg(interface == Interface::Command ? "command" : "notify");
}

bool parsePath(const char *path, int &device, Interface &interface)
{
    if (!path)
        return false;
    // Accepts exactly three colon-separated parts: "virtual", a non-negative integer, and
    // "command" or "notify". Whether the device exists is not checked. On a failed parse, device
    // may already have been overwritten.
    const QStringList parts = QString::fromUtf8(path).split(':');
    if (parts.size() != 3 || parts[0] != "virtual")
        return false;
    bool ok = false;
    device = parts[1].toInt(&ok);
    if (!ok || device < 0)
        return false;
    if (parts[2] == "command")
        interface = Interface::Command;
    else if (parts[2] == "notify")
        interface = Interface::Notify;
    else
        return false;
    return true;
}

// Null until the preloaded library sets it; while it is null, announceHotplug does nothing.
void (*hotplugListener)(const char *action) = nullptr;

void callHook(const char *function)
{
    // The hook is copied under the lock and called after the lock is released, so a hook may call
    // back into the API without deadlocking.
    std::function<void(const char *)> hook;
    {
        Simulator &sim = Simulator::instance();
        std::lock_guard lock(sim.mutex);
        hook = sim.hook;
    }
    if (hook)
        hook(function);
}

} // namespace detail

using detail::Simulator;

FirmwareState FirmwareState::factory()
{
    using detail::patterned;
    FirmwareState s;
    for (int i = 0; i < keyMatrixCount; ++i) {
        s.keyMatrices[size_t(i)] = patterned(64, 0x10 * (i + 1));
        // Each key-matrix block is its matching key matrix followed by 64 zero bytes.
        s.keyMatrixBlocks[size_t(i)] = patterned(64, 0x10 * (i + 1)) + QByteArray(64, 0);
    }
    s.dpiCodes = QByteArray::fromHex("020406080a0c0e10");
    s.currentDpiStage = 2;
    s.profileReportRate.fill(1);
    s.profileDpiStage.fill(2);
    s.liftOff = 100;
    // byte3 stays 0: a non-zero byte3 flips the sign of the gun vertical offset.
    s.keyboardOption553 = QByteArray::fromHex("01020004");
    s.keyboardOption560 = QByteArray::fromHex("0102");
    s.fixedColor = QByteArray::fromHex("ff8040");
    s.stageColors = patterned(24, 0x30);
    s.stageColorsType2 = QByteArray::fromHex("a0a1a2a3");
    s.attributeBlock = patterned(64, 0x50);
    for (int i = 0; i < macroSlotCount; ++i) {
        QByteArray macro = patterned(128, 0x80 + i);
        // The first byte of each macro is its slot number plus one.
        macro[0] = char(i + 1);
        s.macros[size_t(i)] = macro;
    }
    for (int p = 0; p < deviceProfileCount; ++p)
        s.profiles[size_t(p)] = patterned(128, 0x20 * p + 1);
    s.ledInstructOptions = QByteArray::fromHex("000506"); // option1 0: the logo light works
    return s;
}

void reset(const QList<DeviceConfig> &devices)
{
    Simulator &sim = Simulator::instance();
    std::lock_guard lock(sim.mutex);
    // Replaces the devices even when they are already attached, so every open handle becomes
    // unusable.
    sim.attachLocked(devices);
}

namespace {

// Runs f on one device under the mutex, attaching first if needed. An index out of range skips f
// and returns a value-initialised Result: false, a default DeviceConfig or FirmwareState, or
// nothing when f returns void.
template<typename F>
auto withDevice(int device, F &&f) -> decltype(f(std::declval<detail::Device &>()))
{
    Simulator &sim = Simulator::instance();
    std::lock_guard lock(sim.mutex);
    sim.ensureAttachedLocked();
    using Result = decltype(f(std::declval<detail::Device &>()));
    if (device < 0 || device >= int(sim.devices.size()))
        return Result();
    return f(sim.devices[size_t(device)]);
}

} // namespace

int deviceCount()
{
    Simulator &sim = Simulator::instance();
    std::lock_guard lock(sim.mutex);
    sim.ensureAttachedLocked();
    // Counts configured devices, whether plugged or not.
    return int(sim.devices.size());
}

DeviceConfig deviceConfig(int device)
{
    return withDevice(device, [](detail::Device &d) { return d.config; });
}

namespace {

// A mouse brings two hidraw nodes, so udev speaks twice.
void announceHotplug(const char *action)
{
    if (!detail::hotplugListener)
        return;
    detail::hotplugListener(action);
    detail::hotplugListener(action);
}

} // namespace

void plug(int device)
{
    // Returns true only when the device was not already plugged, so plugging it again wakes
    // waiters but sends no "add". plugCycle is left unchanged here; only unplug raises it.
    const bool arrived = withDevice(device, [](detail::Device &d) {
        const bool was = d.config.plugged;
        d.config.plugged = true;
        return !was;
    });
    Simulator::instance().changed.notify_all();
    if (arrived)
        announceHotplug("add");
}

void unplug(int device)
{
    // Unplugging a device that is already unplugged changes nothing and sends no "remove".
    const bool left = withDevice(device, [](detail::Device &d) {
        if (!d.config.plugged)
            return false;
        d.config.plugged = false;
        ++d.plugCycle; // handles opened before stay dead after a replug
        d.commandInput.clear();
        d.notifyInput.clear();
        d.bulk = detail::BulkTransfer{};
        return true;
    });
    Simulator::instance().changed.notify_all();
    if (left)
        announceHotplug("remove");
}

// A new permission on a plugged mouse reaches udev monitors as "change", as
// `udevadm trigger` sends it once a rule is installed.
void setOpenDenied(int device, bool denied)
{
    // True only for a plugged device whose flag actually flipped. Unlike plug and unplug, this
    // does not notify the condition variable.
    const bool changed = withDevice(device, [denied](detail::Device &d) {
        const bool was = d.config.openDenied;
        d.config.openDenied = denied;
        return d.config.plugged && was != denied;
    });
    if (changed)
        announceHotplug("change");
}

bool isOpenDenied(int device)
{
    return withDevice(device, [](detail::Device &d) { return d.config.openDenied; });
}

bool isPlugged(int device)
{
    return withDevice(device, [](detail::Device &d) { return d.config.plugged; });
}

void pressDpi(int device, int stage)
{
    // On family "560" with a valid current profile, the stage is also stored as that profile's
    // stage. The notification is queued afterwards in a separate locked step.
    withDevice(device, [stage](detail::Device &d) {
        d.state.currentDpiStage = stage;
        if (d.config.family == "560" && d.state.currentProfile >= 0
            && d.state.currentProfile < deviceProfileCount)
            d.state.profileDpiStage[size_t(d.state.currentProfile)] = stage;
    });
    sendNotification(device, QByteArray::fromHex("060700") + char(stage));
}

void sendNotification(int device, const QByteArray &report)
{
    // Reports sent while the device is unplugged are discarded, but waiters are woken either way.
    withDevice(device, [&report](detail::Device &d) {
        if (d.config.plugged)
            d.notifyInput.push_back(report);
    });
    Simulator::instance().changed.notify_all();
}

void setMuted(int device, bool muted)
{
    withDevice(device, [muted](detail::Device &d) { d.muted = muted; });
    Simulator::instance().changed.notify_all();
}

bool isMuted(int device)
{
    return withDevice(device, [](detail::Device &d) { return d.muted; });
}

void setStallMs(int device, int milliseconds)
{
    // Unlike loadDeviceConfigs, this setter and the two below store the value without clamping at
    // zero. stallLocked treats zero or a negative value as no stall.
    withDevice(device, [milliseconds](detail::Device &d) { d.config.stallMs = milliseconds; });
}

void setUnplugAfter(int device, int commands)
{
    withDevice(device, [commands](detail::Device &d) { d.config.unplugAfter = commands; });
}

void setFailProfileReads(int device, int reads)
{
    withDevice(device, [reads](detail::Device &d) { d.config.failProfileReads = reads; });
}

FirmwareState state(int device)
{
    // A copy taken under the lock. An index out of range gives a default FirmwareState.
    return withDevice(device, [](detail::Device &d) { return d.state; });
}

void setState(int device, const FirmwareState &s)
{
    withDevice(device, [&s](detail::Device &d) { d.state = detail::normalised(s); });
}

QList<WireRecord> wireLog()
{
    Simulator &sim = Simulator::instance();
    std::lock_guard lock(sim.mutex);
    // Returned as a copy, so callers can go through it without holding the lock.
    return sim.log;
}

QStringList wireLogLines()
{
    QStringList lines;
    for (const WireRecord &r : wireLog())
        lines << formatWireLine(r);
    return lines;
}

void clearWireLog()
{
    Simulator &sim = Simulator::instance();
    std::lock_guard lock(sim.mutex);
    sim.log.clear();
}

void setApiHook(std::function<void(const char *function)> hook)
{
    Simulator &sim = Simulator::instance();
    std::lock_guard lock(sim.mutex);
    sim.hook = std::move(hook);
}

QString formatWireLine(const WireRecord &r)
{
    static const char *const names[] = {"feature-out", "feature-in", "out", "in"};
    // Elapsed milliseconds, device index, direction name and the wire bytes; the plain bytes are
    // not included. names is indexed by the direction's integer value.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(r.msSinceAttach)
        .arg(r.device)
        .arg(QLatin1String(names[int(r.direction)]))
        .arg(detail::hexBytes(r.bytes));
}

namespace {

quint16 hexValue(const QSettings &ini, const char *key, quint16 fallback)
{
    // An optional 0x prefix followed by base-16 digits, so "0x1A2B" and "1a2b" both give 0x1a2b. A
    // missing key, text that is not hex, or a value above 0xffff keeps fallback.
    const QVariant v = ini.value(key);
    if (!v.isValid())
        return fallback;
    QString text = v.toString().trimmed();
    if (text.startsWith("0x", Qt::CaseInsensitive))
        text = text.mid(2);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok && value <= 0xffff ? quint16(value) : fallback;
}

bool boolValue(const QSettings &ini, const char *key, bool fallback)
{
    // Case-insensitive true/false or 1/0. Anything else, including a missing key, keeps fallback.
    const QString text = ini.value(key).toString().trimmed().toLower();
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return fallback;
}

} // namespace

QList<DeviceConfig> loadDeviceConfigs(const QString &iniPath)
{
    QList<DeviceConfig> configs;
    // A missing file gives one default device, so the simulator never starts with no devices.
    if (!QFile::exists(iniPath))
        return {DeviceConfig{}};
    QSettings ini(iniPath, QSettings::IniFormat);
    // Reads groups 0, 1, 2 and so on, stopping at the first missing number. A file with groups 0
    // and 2 but no group 1 therefore yields one device.
    for (int i = 0; ini.childGroups().contains(QString::number(i)); ++i) {
        ini.beginGroup(QString::number(i));
        DeviceConfig c;
        c.family = ini.value("family", c.family).toString().trimmed();
        c.vid = hexValue(ini, "vid", c.vid);
        c.pid = hexValue(ini, "pid", c.pid);
        c.usagePage = hexValue(ini, "usagePage", c.usagePage);
        c.usage = hexValue(ini, "usage", c.usage);
        c.usagePage2 = hexValue(ini, "usagePage2", c.usagePage2);
        c.usage2 = hexValue(ini, "usage2", c.usage2);
        bool ok = false;
        const int length = ini.value("reportLength").toInt(&ok);
        // Only lengths from 1 to 1024 are accepted; anything else keeps the default.
        if (ok && length > 0 && length <= 1024)
            c.reportLength = length;
        c.isEncode = boolValue(ini, "isEncode", c.isEncode);
        c.sCode = ini.value("sCode", c.sCode).toString();
        c.plugged = boolValue(ini, "plugged", c.plugged);
        c.openDenied = boolValue(ini, "openDenied", c.openDenied);
        // Negative stall, unplug and fail counts become 0.
        c.stallMs = std::max(0, ini.value("stallMs", c.stallMs).toInt());
        c.unplugAfter = std::max(0, ini.value("unplugAfter", c.unplugAfter).toInt());
        c.failProfileReads = std::max(0, ini.value("failProfileReads", c.failProfileReads).toInt());
        ini.endGroup();
        configs << c;
    }
    return configs.isEmpty() ? QList<DeviceConfig>{DeviceConfig{}} : configs;
}

QList<DeviceConfig> devicesFromEnvironment()
{
    const QString path = qEnvironmentVariable("KAIRO_VIRTUAL_MOUSE_CONFIG");
    // An unset or empty variable gives one default device.
    return path.isEmpty() ? QList<DeviceConfig>{DeviceConfig{}} : loadDeviceConfigs(path);
}

QJsonObject stateToJson(const FirmwareState &s)
{
    // Byte blocks become hex strings, and lists of blocks or numbers become JSON arrays. The keys
    // are the ones stateFromJson reads.
    auto blocks = [](const auto &list) {
        QJsonArray out;
        for (const QByteArray &b : list)
            out.append(detail::hexBytes(b));
        return out;
    };
    auto numbers = [](const auto &list) {
        QJsonArray out;
        for (int v : list)
            out.append(v);
        return out;
    };
    QJsonObject o;
    o["keyMatrices"] = blocks(s.keyMatrices);
    o["keyMatrixBlocks"] = blocks(s.keyMatrixBlocks);
    o["activeKeyMatrix"] = s.activeKeyMatrix;
    o["dpiCodes"] = detail::hexBytes(s.dpiCodes);
    o["dpiStageCount"] = s.dpiStageCount;
    o["currentDpiStage"] = s.currentDpiStage;
    o["reportRate"] = s.reportRate;
    o["profileReportRate"] = numbers(s.profileReportRate);
    o["profileDpiStage"] = numbers(s.profileDpiStage);
    o["liftOff"] = s.liftOff;
    o["liftOffEnabled"] = s.liftOffEnabled;
    o["keyboardOption553"] = detail::hexBytes(s.keyboardOption553);
    o["keyboardOption560"] = detail::hexBytes(s.keyboardOption560);
    o["lightingEffect"] = s.lightingEffect;
    o["lightingOption1"] = s.lightingOption1;
    o["lightingOption2"] = s.lightingOption2;
    o["fixedColor"] = detail::hexBytes(s.fixedColor);
    o["stageColors"] = detail::hexBytes(s.stageColors);
    o["stageColorsType2"] = detail::hexBytes(s.stageColorsType2);
    o["stageColorType"] = s.stageColorType;
    o["attributeBlock"] = detail::hexBytes(s.attributeBlock);
    o["gunData"] = blocks(s.gunData);
    o["macros"] = blocks(s.macros);
    o["profiles"] = blocks(s.profiles);
    o["currentProfile"] = s.currentProfile;
    o["ledInstructOptions"] = detail::hexBytes(s.ledInstructOptions);
    o["protocolErrors"] = s.protocolErrors;
    o["commandCount"] = s.commandCount;
    return o;
}

FirmwareState stateFromJson(const QJsonObject &o)
{
    auto bytes = [&o](const char *key) {
        return QByteArray::fromHex(o.value(QLatin1String(key)).toString().toLatin1());
    };
    auto blocks = [&o](const char *key, auto &into) {
        const QJsonArray list = o.value(QLatin1String(key)).toArray();
        for (size_t i = 0; i < into.size() && i < size_t(list.size()); ++i)
            into[i] = QByteArray::fromHex(list.at(qsizetype(i)).toString().toLatin1());
    };
    auto numbers = [&o](const char *key, auto &into) {
        const QJsonArray list = o.value(QLatin1String(key)).toArray();
        for (size_t i = 0; i < into.size() && i < size_t(list.size()); ++i)
            into[i] = list.at(qsizetype(i)).toInt();
    };
    auto number = [&o](const char *key, int fallback) {
        return o.value(QLatin1String(key)).toInt(fallback);
    };
    // Starting from factory state means missing numbers and missing array entries keep factory
    // values. A single block whose key is missing becomes empty instead, and gunData is replaced
    // as a whole. recallLocked passes the result through normalised.
    FirmwareState s = FirmwareState::factory();
    blocks("keyMatrices", s.keyMatrices);
    blocks("keyMatrixBlocks", s.keyMatrixBlocks);
    s.activeKeyMatrix = number("activeKeyMatrix", s.activeKeyMatrix);
    s.dpiCodes = bytes("dpiCodes");
    s.dpiStageCount = number("dpiStageCount", s.dpiStageCount);
    s.currentDpiStage = number("currentDpiStage", s.currentDpiStage);
    s.reportRate = number("reportRate", s.reportRate);
    numbers("profileReportRate", s.profileReportRate);
    numbers("profileDpiStage", s.profileDpiStage);
    s.liftOff = number("liftOff", s.liftOff);
    s.liftOffEnabled = o.value(QLatin1String("liftOffEnabled")).toBool(s.liftOffEnabled);
    s.keyboardOption553 = bytes("keyboardOption553");
    s.keyboardOption560 = bytes("keyboardOption560");
    s.lightingEffect = number("lightingEffect", s.lightingEffect);
    s.lightingOption1 = number("lightingOption1", s.lightingOption1);
    s.lightingOption2 = number("lightingOption2", s.lightingOption2);
    s.fixedColor = bytes("fixedColor");
    s.stageColors = bytes("stageColors");
    s.stageColorsType2 = bytes("stageColorsType2");
    s.stageColorType = number("stageColorType", s.stageColorType);
    s.attributeBlock = bytes("attributeBlock");
    s.gunData.clear();
    for (const QJsonValue &gun : o.value(QLatin1String("gunData")).toArray())
        s.gunData << QByteArray::fromHex(gun.toString().toLatin1());
    blocks("macros", s.macros);
    blocks("profiles", s.profiles);
    s.currentProfile = number("currentProfile", s.currentProfile);
    s.ledInstructOptions = bytes("ledInstructOptions");
    return s;
}

QString defaultSocketPath()
{
    // Qt reads the std::string as UTF-8.
    return QString::fromStdString(controlSocketPath());
}

} // namespace kairo::sim
