/*
 * Runs every command to the mouse and opens, probes and closes the two interfaces of a
 * device-table entry. sendCommand and requestReply wait until the link is idle, fill outReport
 * through beginReport, then hand over to exchangeSet or exchangeGet. Those open the command path,
 * send the feature report, write or read any block, and always finish in endCommandExchange, which
 * closes the path and marks the link idle again. mayCommand and noteCommand carry the state of an
 * action across its commands, so after one time-out the rest of the action fails without sending.
 * Entry paths are read and blanked under pathLock, because the monitor thread also uses them.
 */
#include "device/hid_thread.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QScopeGuard>

#include <hidapi.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {
// waitHidIdle polls 255 times with an 8 ms sleep between polls, so it gives up after about 2040 ms
// of sleeping plus the time taken by the events it lets run.
constexpr int kIdlePolls = 255;
constexpr int kIdlePollMs = 8;
// settlePause sleeps this twice, 128 ms in all.
constexpr int kSettleStepMs = 64;
// The pause after each block report in exchangeSet, including the last. With a reportLength of 64,
// a 128-byte block goes out as two reports and adds 240 ms.
constexpr int kBulkGapMs = 120;
constexpr int kBriefPauseMs = 8;

void timeoutLine(const char *text)
{
    hidDebugLine({QString::fromLatin1(text)});
}

// Input the mouse sent too late for an earlier read would pass for the
// start of the next block.
void dropStaleInput(hid_device *handle, std::vector<uchar> &buffer)
{
    // A zero time-out returns at once, so the loop ends as soon as nothing is queued (0) or the
    // read fails (-1).
    while (hid_read_timeout(handle, buffer.data(), buffer.size(), 0) > 0) {
    }
}
} // namespace

Hid_Thread::Hid_Thread(QObject *parent)
    : QThread(parent)
{}

Hid_Thread::~Hid_Thread()
{
    // The loop holds `this`; it must be gone before the members are.
    monitoring = false;
    // The handles are closed only after the loop has finished, since the loop uses monitorHandle.
    monitorFuture.waitForFinished();
    closeCommandPath();
    closeMonitorPath();
}

void Hid_Thread::setOwner(QObject *ownerWidget)
{
    owner = ownerWidget;
}

void Hid_Thread::setModelFlags(bool isGun, const QString &icType)
{
    gunModel = isGun;
    family = familyOf(icType);
}

void Hid_Thread::setClock(HidClock *clock)
{
    // Passing null restores the real clock, so sleeper is never null.
    sleeper = clock ? clock : &realClock;
}

HidClock *Hid_Thread::clock() const
{
    return sleeper;
}

void Hid_Thread::setMonitorSink(DeviceMonitorSink *sink)
{
    monitorSink = sink;
}

void Hid_Thread::setDeviceTable(const QList<DeviceEntry> &table)
{
    // Only a running loop is told to stop. The loop is not restarted here, so monitoring stays
    // false after the table is replaced.
    if (monitorFuture.isRunning())
        monitoring = false;
    monitorFuture.waitForFinished();
    QMutexLocker lock(&pathLock);
    deviceTable = table;
}

void Hid_Thread::setCurrentDevice(int index)
{
    // current is stored even when the index is invalid; currentEntry then returns null, and every
    // exchange fails until a valid index is set.
    current = index;
    if (!validIndex(index))
        return;
    const QString code = deviceTable.at(index).sCode;
    // A code that is not exactly six characters leaves SecrecyCode as it was.
    if (code.size() != 6)
        return;
    for (int i = 0; i < 6; ++i) {
        const char16_t unit = code.at(i).unicode();
        // Each UTF-16 unit up to 0xFF becomes that byte; any wider unit becomes 0.
        SecrecyCode[i] = unit <= 0xFF ? uchar(unit) : uchar(0);
    }
}

bool Hid_Thread::validIndex(int index) const
{
    return index >= 0 && index < deviceTable.size();
}

const DeviceEntry *Hid_Thread::currentEntry() const
{
    return validIndex(current) ? &deviceTable.at(current) : nullptr;
}

QString Hid_Thread::entryPath(int index, bool monitor) const
{
    // The lock pairs with blankEntryPath, which the monitor thread also calls.
    QMutexLocker lock(&pathLock);
    if (!validIndex(index))
        return QString();
    const DeviceEntry &entry = deviceTable.at(index);
    return monitor ? entry.path2 : entry.path;
}

void Hid_Thread::blankEntryPath(int index, bool monitor)
{
    QMutexLocker lock(&pathLock);
    if (!validIndex(index))
        return;
    DeviceEntry &entry = deviceTable[index];
    (monitor ? entry.path2 : entry.path).clear();
}

// The two interfaces are opened and closed alike; only the path and the handle
// slot differ.
hid_device *Hid_Thread::openPath(int index, bool monitor, hid_device *&handle)
{
    // An empty path means an earlier open failed and blanked it, so nothing is tried.
    const QString path = entryPath(index, monitor);
    if (path.isEmpty())
        return nullptr;
    // Whatever handle the slot holds is closed first. The exchanges call this before every report,
    // so each report goes through a freshly opened handle.
    closePath(handle);
    handle = hid_open_path(path.toLocal8Bit().constData());
    if (!handle) {
        // Blanking makes later opens of this entry fail at once until a new table arrives.
        blankEntryPath(index, monitor);
        return nullptr;
    }
    // Reads block unless they are given their own time-out, as every read here is.
    hid_set_nonblocking(handle, 0);
    return handle;
}

void Hid_Thread::closePath(hid_device *&handle)
{
    // With a null handle nothing happens, so closing twice does nothing the second time.
    if (handle) {
        hid_close(handle);
        handle = nullptr;
    }
}

namespace {

// hidapi keeps the open's errno unless recording its own error replaces it;
// for a real node the file's access rights answer the question again.
bool refusedByPermission(int openErrno, const QByteArray &path)
{
    if (openErrno == EACCES || openErrno == EPERM)
        return true;
    // Only a node under /dev/ is checked again as a file.
    if (!path.startsWith("/dev/"))
        return false;
    // A node that is missing fails with another errno, such as ENOENT, and therefore counts as
    // Gone, not Denied.
    return ::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

} // namespace

Hid_Thread::OpenCheck Hid_Thread::probeOpen(int index)
{
    const QByteArray path = entryPath(index, false).toLocal8Bit();
    if (path.isEmpty())
        return OpenCheck::Gone;
    // Cleared so that an errno left by an earlier call is not taken for the open's.
    errno = 0;
    hid_device *handle = hid_open_path(path.constData());
    const int openErrno = errno;
    if (handle) {
        // The probe keeps nothing open; the exchanges open their own handles.
        hid_close(handle);
        return OpenCheck::Ok;
    }
    // Denied blanks the path as well, so the entry stays unusable until the next check.
    blankEntryPath(index, false);
    return refusedByPermission(openErrno, path) ? OpenCheck::Denied : OpenCheck::Gone;
}

Hid_Thread::Found Hid_Thread::findMouse()
{
    for (int index = 0; index < deviceTable.size(); ++index) {
        const QString node = deviceTable.at(index).path;
        if (node.isEmpty())
            continue;
        const OpenCheck check = probeOpen(index);
        // Denied ends the search just as Ok does, so a node that refuses this user is reported
        // rather than skipped in favour of a later entry.
        if (check != OpenCheck::Gone)
            return {index, check, node};
    }
    // No entry answered: index -1 and Gone.
    return {};
}

hid_device *Hid_Thread::openCommandPath(int index)
{
    return openPath(index, false, commandHandle);
}

hid_device *Hid_Thread::openMonitorPath(int index)
{
    return openPath(index, true, monitorHandle);
}

void Hid_Thread::closeCommandPath()
{
    closePath(commandHandle);
}

void Hid_Thread::closeMonitorPath()
{
    closePath(monitorHandle);
}

void Hid_Thread::sleepMs(int ms)
{
    sleeper->sleepMs(ms);
}

bool Hid_Thread::waitHidIdle()
{
    // Claims the link by turning idle back to false. idle is false only while another exchange has
    // not reached endCommandExchange.
    for (int poll = 0; poll < kIdlePolls; ++poll) {
        if (idle) {
            idle = false;
            return true;
        }
        sleepMs(kIdlePollMs);
        QCoreApplication::processEvents();
    }
    // About two seconds passed without the link becoming idle.
    return false;
}

void Hid_Thread::settlePause()
{
    sleepMs(kSettleStepMs);
    sleepMs(kSettleStepMs);
}

// Every way out of an exchange, good or bad, ends here.
void Hid_Thread::endCommandExchange()
{
    closeCommandPath();
    // Set after the path is closed, so the next command finds the link free.
    idle = true;
}

bool Hid_Thread::exchangeGet(int count)
{
    // The guard runs on every return below, including early failures.
    const auto endExchange = qScopeGuard([this] { endCommandExchange(); });
    replyTimedOut = false;
    const DeviceEntry *entry = currentEntry();
    const bool encoded = entry && entry->isEncode;
    const int reportLength = entry ? entry->reportLength : 0;
    // With no current entry there is no handle, and the exchange fails.
    hid_device *handle = entry ? openCommandPath(current) : nullptr;
    if (!handle)
        return false;
    // reportLength plus one byte; a zero or negative length still gives a one-byte buffer.
    std::vector<uchar> buffer(size_t(std::max(reportLength, 0)) + 1);
    // std::exchange reads and clears the flag, so leftovers are drained once, and only before a
    // block read.
    if (count > 0 && std::exchange(staleInputPossible, false))
        dropStaleInput(handle, buffer);
    // Until the whole block is in, a late rest of it may still arrive.
    auto blockBrokenOff = qScopeGuard([this] { staleInputPossible = true; });
    // A single-report request has no block that could break off.
    if (count == 0)
        blockBrokenOff.dismiss();

    // Enciphers outReport in place from byte 1, after the report id, so outReport no longer holds
    // the plain report.
    if (encoded)
        USBDataEncryption(outReport + 1, SecrecyCode);
    QElapsedTimer since;
    since.start();
    if (!inTime(hid_send_feature_report(handle, outReport, kReportSize), since))
        return false;
    handle = openCommandPath(current);
    // The zeroed byte 0 asks hid_get_feature_report for report id 0.
    std::memset(inReport, 0, sizeof(inReport)); // report id 0 in byte 0
    since.start();
    if (!handle || !inTime(hid_get_feature_report(handle, inReport, kReportSize), since))
        return false;

    if (count == 0) {
        if (encoded)
            USBDataDecipher(inReport + 1, SecrecyCode);
        return true;
    }

    // A block needs a positive report length to size its chunks.
    if (reportLength < 1)
        return false;
    // The block reaches bulkBuf only once all of it has arrived: a read that
    // breaks off must not leave callers half of a new block over an old one.
    const int total = std::min(count, int(sizeof(bulkBuf)));
    // count 128 with reportLength 64 gives total 128 and chunk 64, so two reads at offsets 0 and
    // 64. count 20 gives a chunk of 20 and a single read.
    const int chunk = std::min(total, reportLength);
    std::vector<uchar> block(size_t(total), uchar(0));
    for (int offset = 0; offset < total; offset += chunk) {
        std::fill(buffer.begin(), buffer.end(), uchar(0));
        handle = openCommandPath(current);
        if (!handle)
            return false;
        // A time-out is a failure too: a silent mouse must not hang the caller.
        const int received = hid_read_timeout(handle, buffer.data(), buffer.size(), replyBoundMs);
        // 0 is a time-out and -1 an error. Only the time-out marks replyTimedOut, which
        // noteCommand turns into a silent mouse.
        replyTimedOut = received == 0;
        if (received <= 0)
            return false;
        // The last read copies only what is left of total.
        std::memcpy(block.data() + offset, buffer.data(), size_t(std::min(chunk, total - offset)));
    }
    std::memcpy(bulkBuf, block.data(), block.size());
    blockBrokenOff.dismiss();
    return true;
}

bool Hid_Thread::exchangeSet(int count, bool settle)
{
    QCoreApplication::processEvents();
    const auto endExchange = qScopeGuard([this] { endCommandExchange(); });
    replyTimedOut = false;
    const DeviceEntry *entry = currentEntry();
    const bool encoded = entry && entry->isEncode;
    const int reportLength = entry ? entry->reportLength : 0;
    hid_device *handle = entry ? openCommandPath(current) : nullptr;
    if (!handle)
        return false;
    if (encoded)
        USBDataEncryption(outReport + 1, SecrecyCode);
    QElapsedTimer since;
    since.start();
    if (!inTime(hid_send_feature_report(handle, outReport, kReportSize), since))
        return false;
    // Here the pause comes after the report and before any block; with a block, a second pause
    // follows it.
    if (settle)
        settlePause();
    if (count == 0)
        return true;

    if (reportLength < 1)
        return false;
    const int total = std::min(count, int(sizeof(bulkBuf)));
    const int chunk = std::min(total, reportLength);
    std::vector<uchar> buffer(size_t(reportLength) + 1);
    for (int offset = 0; offset < total; offset += chunk) {
        // A last report that reaches past the block carries zeros, not what
        // an earlier command left in bulkBuf.
        std::fill(buffer.begin(), buffer.end(), uchar(0));
        // Byte 0 stays 0 as the report id. With total 100 and reportLength 64, the second report
        // takes 36 bytes and is zero after them.
        std::memcpy(buffer.data() + 1, bulkBuf + offset, size_t(std::min(chunk, total - offset)));
        handle = openCommandPath(current);
        since.start();
        if (!handle || !inTime(hid_write(handle, buffer.data(), buffer.size()), since)) {
            hidDebugLine({QStringLiteral("HID FAIL")});
            return false;
        }
        sleepMs(kBulkGapMs);
    }
    hidDebugLine({QStringLiteral("HID SUCCESS")});
    if (settle)
        settlePause();
    return true;
}

void Hid_Thread::beginReport(uchar opcode, std::initializer_list<uchar> params)
{
    std::memset(outReport, 0, sizeof(outReport));
    // Layout: byte 0 is report id 0, byte 1 the opcode, bytes 2 to 7 up to six parameters, and
    // byte 8 the checksum hidCS computes from byte 1 onwards.
    outReport[1] = opcode;
    int position = 2;
    for (uchar value : params) {
        // Parameters beyond the sixth are dropped.
        if (position > 7)
            break;
        outReport[position++] = value;
    }
    outReport[8] = hidCS(outReport + 1);
}

bool Hid_Thread::sendCommand(const char *timeoutText, uchar opcode,
                             std::initializer_list<uchar> params, Pace pace,
                             std::span<const uchar> block)
{
    // When the mouse is already silent in this action, nothing is waited for or sent.
    if (!mayCommand(timeoutText))
        return false;
    if (!waitHidIdle()) {
        timeoutLine(timeoutText);
        // An idle-wait time-out counts as a failed command.
        return noteCommand(false);
    }
    beginReport(opcode, params);
    // Only once the link is ours: bulkBuf may still hold a block in flight.
    const size_t length = std::min(block.size(), sizeof(bulkBuf));
    if (length)
        std::memcpy(bulkBuf, block.data(), length);
    // The clamped length, not block.size(), decides how much exchangeSet writes.
    const bool sent = exchangeSet(int(length), pace == Pace::Settle);
    // The brief pause happens whether or not the exchange went through.
    if (pace == Pace::Brief)
        sleepMs(kBriefPauseMs);
    return noteCommand(sent);
}

bool Hid_Thread::requestReply(const char *timeoutText, uchar opcode,
                              std::initializer_list<uchar> params, int count)
{
    if (!mayCommand(timeoutText))
        return false;
    if (!waitHidIdle()) {
        timeoutLine(timeoutText);
        return noteCommand(false);
    }
    beginReport(opcode, params);
    return noteCommand(exchangeGet(count));
}

bool Hid_Thread::inTime(int result, const QElapsedTimer &since)
{
    // The elapsed time is checked even when the call succeeded, so a reply taking 1000 ms or more
    // fails. Once set, replyTimedOut stays set for the rest of the exchange.
    if (since.elapsed() >= replyBoundMs)
        replyTimedOut = true;
    return result >= 0 && !replyTimedOut;
}

void Hid_Thread::beginAction()
{
    // Only the outermost begin resets the action's state.
    if (actionDepth++ > 0)
        return;
    actionFailed = false;
    mouseSilent = false;
}

Hid_Thread::ActionOutcome Hid_Thread::endAction()
{
    // An unmatched end changes nothing, and an inner end returns Done; only the outermost end
    // reports the real outcome.
    if (actionDepth == 0 || --actionDepth > 0)
        return ActionOutcome::Done;
    // NoAnswer wins over Failed, since a silent mouse also fails commands.
    const ActionOutcome outcome = mouseSilent    ? ActionOutcome::NoAnswer
                                  : actionFailed ? ActionOutcome::Failed
                                                 : ActionOutcome::Done;
    actionFailed = false;
    mouseSilent = false;
    return outcome;
}

bool Hid_Thread::mayCommand(const char *timeoutText)
{
    if (actionDepth == 0) {
        // A command outside any action stands alone.
        actionFailed = false;
        mouseSilent = false;
    }
    if (!mouseSilent)
        return true;
    hidDebugLine({QString::fromLatin1(timeoutText), QStringLiteral("(the mouse does not answer)")});
    // A command refused this way counts as a failure of the action.
    actionFailed = true;
    return false;
}

bool Hid_Thread::noteCommand(bool taken)
{
    if (!taken)
        actionFailed = true;
    // A time-out in this exchange makes the mouse silent for the rest of the action. replyTimedOut
    // is then cleared, so the next exchange starts fresh.
    if (replyTimedOut)
        mouseSilent = true;
    replyTimedOut = false;
    return taken;
}
