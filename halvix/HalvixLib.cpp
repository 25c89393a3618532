/*
 * Turns each plain Cx function into a call on the HalvixLibrary installed process-wide, kept in
 * one atomic pointer. Every function but two goes through Forward, which calls the matching member
 * with the same arguments and returns kCxUninitialized without a call when nothing is installed.
 * CxGetCommsStatus and CxPollConnection read the pointer themselves because their no-library
 * answers differ. Several wrappers call a member of another name, such as CxSetSerialDCB calling
 * SetSerialSettings.
 */
#include "halvix/HalvixLib.h"

#include <atomic>

namespace corvane {

namespace {

// The single installed library (see HalvixLib.h).
std::atomic<HalvixLibrary*> installedLibrary{nullptr};

// The pointer is loaded once per call, so the check and the call use the same library even if
// another thread installs or clears one meanwhile.
template <class Call> int Forward(Call&& call)
{
    HalvixLibrary* library = installedLibrary.load();
    return library == nullptr ? kCxUninitialized : call(*library);
}

}  // namespace

// Passing nullptr uninstalls; HalvixInstallation does this in its destructor.
void InstallHalvixLibrary(HalvixLibrary* library) { installedLibrary.store(library); }
HalvixLibrary* InstalledHalvixLibrary() { return installedLibrary.load(); }

// The library posts unsolicited messages to this thread id and drops them while the id is 0.
int CxSetCommsThreadID(std::uint32_t threadId)
{
    return Forward([&](HalvixLibrary& l) { return l.SetCommsThreadId(threadId); });
}
// Until this has run, LoggerConnect and every request return kCxUninitialized even with a library
// installed.
int CxInitHalvixLib()
{
    return Forward([](HalvixLibrary& l) { return l.Init(); });
}
// Any value but kLogNone turns on the live session's tracing, and a later link starts with tracing
// set from the stored flags.
int CxSetLoggingFlags(std::int32_t flags)
{
    return Forward([&](HalvixLibrary& l) { return l.SetLoggingFlags(flags); });
}
int CxGetLoggingFlags(std::int32_t& flags)
{
    return Forward([&](HalvixLibrary& l) { return l.GetLoggingFlags(flags); });
}
// The text is stamped with the local time and kept in the library's log lines, and appended to its
// log file when one is set.
int CxAddEventToLog(std::string_view text)
{
    return Forward([&](HalvixLibrary& l) { return l.AddEventToLog(text); });
}
int CxGetCommLibVersion(std::uint32_t& version)
{
    return Forward([&](HalvixLibrary& l) { return l.GetCommLibVersion(version); });
}
// The library clamps the value to at least 1, so 0 becomes 1 ms, and passes it to a live session
// at once.
int CxSetRetryTime(std::uint32_t milliseconds)
{
    return Forward([&](HalvixLibrary& l) { return l.SetRetryTime(milliseconds); });
}
int CxGetRetryTime(std::uint32_t& milliseconds)
{
    return Forward([&](HalvixLibrary& l) { return l.GetRetryTime(milliseconds); });
}
// Negative counts give kCxBadArgument; 0 is accepted.
int CxSetMaxRetries(int count)
{
    return Forward([&](HalvixLibrary& l) { return l.SetMaxRetries(count); });
}
// Ports start at 1; with no device registered, port n opens /dev/ttyS(n-1).
int CxSetComPort(int port)
{
    return Forward([&](HalvixLibrary& l) { return l.SetComPort(port); });
}
// Only kCommTypeSerial and kCommTypeNetwork are accepted; the type is read when LoggerConnect
// opens a link.
int CxSetCommunicationType(int type)
{
    return Forward([&](HalvixLibrary& l) { return l.SetCommunicationType(type); });
}
int CxSetSerialDCB(const SerialSettings& settings)
{
    return Forward([&](HalvixLibrary& l) { return l.SetSerialSettings(settings); });
}
// An empty host, one over 255 bytes or holding a NUL, or port 0 gives kCxBadArgument.
int CxSetNetworkServer(std::string_view host, std::uint16_t port)
{
    return Forward([&](HalvixLibrary& l) { return l.SetNetworkServer(host, port); });
}
int CxSetSocketConnectTimeout(std::uint32_t milliseconds)
{
    return Forward([&](HalvixLibrary& l) { return l.SetSocketConnectTimeout(milliseconds); });
}
// Any existing link is closed first; 0 only closes it, any other value opens a new one from the
// stored settings, returning kCxCommError if that fails.
int CxLoggerConnect(int open)
{
    return Forward([&](HalvixLibrary& l) { return l.LoggerConnect(open); });
}
// This sends a kRequestDisco request answered at window; it does not close the link, which
// CxLoggerConnect(0) does.
int CxDisco(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.Disco(window); });
}
// 0 stands for no library as it does for no link; otherwise the library's bits tell lost, serial
// or network, and busy.
std::uint32_t CxGetCommsStatus()
{
    HalvixLibrary* library = installedLibrary.load();
    return library == nullptr ? 0 : library->GetCommsStatus();
}
// 1 means no usable link, the same answer the library gives with no session or a lost one.
int CxPollConnection()
{
    HalvixLibrary* library = installedLibrary.load();
    return library == nullptr ? 1 : library->PollConnection();
}
// The tag goes with a NUL appended, so it must hold no NUL and be shorter than kMaxFramePayload.
int CxPing(WindowHandle window, std::string_view tag)
{
    return Forward([&](HalvixLibrary& l) { return l.Ping(window, tag); });
}
int CxOobS(WindowHandle window, std::uint16_t value)
{
    return Forward([&](HalvixLibrary& l) { return l.OobS(window, value); });
}
int CxMsgTimeout(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.MsgTimeout(window); });
}
int CxPwStatus(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.PwStatus(window); });
}
int CxRtStreamReq(WindowHandle window, std::uint16_t on)
{
    return Forward([&](HalvixLibrary& l) { return l.RtStreamReq(window, on); });
}
int CxStateGet(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.StateGet(window); });
}
int CxCfGet(WindowHandle window, std::uint16_t key)
{
    return Forward([&](HalvixLibrary& l) { return l.CfGet(window, key); });
}
int CxCfSet(WindowHandle window, std::uint8_t key, std::span<const std::uint8_t> value)
{
    return Forward([&](HalvixLibrary& l) { return l.CfSet(window, key, value); });
}
int CxCfEnum(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.CfEnum(window); });
}
int CxRun(WindowHandle window, std::uint16_t runFlag, std::uint16_t option)
{
    return Forward([&](HalvixLibrary& l) { return l.Run(window, runFlag, option); });
}
int CxBaseCfg(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.BaseCfg(window); });
}
int CxTLEnum(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.TLEnum(window); });
}
// Data longer than kMaxFramePayload - 2 is rejected, leaving room for the address and command
// bytes.
int CxTlTran(WindowHandle window, std::uint8_t address, std::uint8_t command, std::span<const std::uint8_t> data)
{
    return Forward([&](HalvixLibrary& l) { return l.TlTran(window, address, command, data); });
}
int CxInfoMsg(WindowHandle window, std::uint16_t index)
{
    return Forward([&](HalvixLibrary& l) { return l.InfoMsg(window, index); });
}
int CxSFlagClr(WindowHandle window, std::uint32_t flagBit)
{
    return Forward([&](HalvixLibrary& l) { return l.SFlagClr(window, flagBit); });
}
// The seconds are sent as their 32-bit two's-complement bits, followed by the three u16 values, 10
// bytes in all.
int CxQuvTimeSet(WindowHandle window, std::int32_t utcSeconds, std::uint16_t ruleBits, std::uint16_t offsetMinutesWest,
    std::uint16_t milliseconds)
{
    return Forward(
        [&](HalvixLibrary& l) { return l.QuvTimeSet(window, utcSeconds, ruleBits, offsetMinutesWest, milliseconds); });
}
int CxGetRunState(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.GetRunState(window); });
}
int CxReset(WindowHandle window, std::uint16_t option)
{
    return Forward([&](HalvixLibrary& l) { return l.Reset(window, option); });
}
int CxFlashInit(WindowHandle window, std::span<const std::uint8_t, 8> key)
{
    return Forward([&](HalvixLibrary& l) { return l.FlashInit(window, key); });
}
// Only the first count bytes of buffer are sent; count above kFlashDataMaxBytes or above the
// buffer's size gives kCxBadArgument.
int CxFlashData(WindowHandle window, std::uint32_t offset, std::span<const std::uint8_t> buffer, std::uint16_t count)
{
    return Forward([&](HalvixLibrary& l) { return l.FlashData(window, offset, buffer, count); });
}
int CxFlashExec(WindowHandle window, std::span<const std::uint8_t, 8> key, std::uint16_t relayOption)
{
    return Forward([&](HalvixLibrary& l) { return l.FlashExec(window, key, relayOption); });
}
int CxIcpMsg(WindowHandle window, std::uint16_t kind, std::span<const std::uint8_t> block)
{
    return Forward([&](HalvixLibrary& l) { return l.IcpMsg(window, kind, block); });
}
int CxIconMsg(WindowHandle window, std::uint16_t kind, std::uint16_t iconId, std::span<const std::uint8_t> block)
{
    return Forward([&](HalvixLibrary& l) { return l.IconMsg(window, kind, iconId, block); });
}
int CxRttId(WindowHandle window, std::uint32_t continuation)
{
    return Forward([&](HalvixLibrary& l) { return l.RttId(window, continuation); });
}
int CxRtGet(WindowHandle window, std::uint32_t continuation)
{
    return Forward([&](HalvixLibrary& l) { return l.RtGet(window, continuation); });
}
int CxDbFGet(WindowHandle window, std::uint32_t offset)
{
    return Forward([&](HalvixLibrary& l) { return l.DbFGet(window, offset); });
}
int CxQuvDbFCtl(WindowHandle window, std::span<const std::uint8_t> levels, std::uint8_t operation, std::uint8_t flag)
{
    return Forward([&](HalvixLibrary& l) { return l.QuvDbFCtl(window, levels, operation, flag); });
}
int CxTlFlash(WindowHandle window, std::uint8_t address, std::uint8_t subCommand, std::span<const std::uint8_t> data)
{
    return Forward([&](HalvixLibrary& l) { return l.TlFlash(window, address, subCommand, data); });
}
// The five fixed fields take 10 bytes ahead of the PDU; a PDU over kMbTranMaxPdu gives
// kCxBadArgument.
int CxMbTran(WindowHandle window, std::uint32_t server, std::uint16_t port, std::uint16_t unit, std::uint8_t wordOrder,
    std::uint8_t function, std::span<const std::uint8_t> pdu)
{
    return Forward([&](HalvixLibrary& l) { return l.MbTran(window, server, port, unit, wordOrder, function, pdu); });
}
// The stage field inside the buffer picks the request: the challenge stage goes as
// kRequestUserAuth, the response stage as kRequestPassWd, and any other stage is rejected.
int CxUserAuth(WindowHandle window, std::span<const std::uint8_t> buffer)
{
    return Forward([&](HalvixLibrary& l) { return l.UserAuth(window, buffer); });
}
int CxEraseAll(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.EraseAll(window); });
}
int CxNetSet(WindowHandle window, std::uint32_t value, std::span<const std::uint8_t> block)
{
    return Forward([&](HalvixLibrary& l) { return l.NetSet(window, value, block); });
}
int CxNetInit(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.NetInit(window); });
}
int CxNetParm(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.NetParm(window); });
}
int CxNetGet(WindowHandle window, std::uint32_t request)
{
    return Forward([&](HalvixLibrary& l) { return l.NetGet(window, request); });
}
// Only the first kSessionListHeaderSize bytes of data are sent; shorter data is rejected.
int CxListSessions(WindowHandle window, std::span<const std::uint8_t> data)
{
    return Forward([&](HalvixLibrary& l) { return l.ListSessions(window, data); });
}
// The name must be exactly kSessionNameSize bytes with no NUL, the same rule as CxEraseSession.
int CxSdlStart(WindowHandle window, std::uint16_t mode, std::string_view sessionName)
{
    return Forward([&](HalvixLibrary& l) { return l.SdlStart(window, mode, sessionName); });
}
int CxSdlError(WindowHandle window, std::uint32_t total, std::uint32_t offset)
{
    return Forward([&](HalvixLibrary& l) { return l.SdlError(window, total, offset); });
}
int CxEraseSession(WindowHandle window, std::string_view sessionName)
{
    return Forward([&](HalvixLibrary& l) { return l.EraseSession(window, sessionName); });
}

// Names and passwords longer than the user-record limits are rejected before anything is encoded.
int CxPassMan(WindowHandle window, std::uint8_t operation, std::uint8_t subCode, std::string_view name,
    std::string_view password, std::uint32_t rightsLow, std::uint32_t rightsHigh)
{
    return Forward(
        [&](HalvixLibrary& l) { return l.PassMan(window, operation, subCode, name, password, rightsLow, rightsHigh); });
}
int CxPassWd(
    WindowHandle window, std::string_view userName, std::string_view currentPassword, std::string_view newPassword)
{
    return Forward([&](HalvixLibrary& l) { return l.PassWd(window, userName, currentPassword, newPassword); });
}

// Data over kCertificateBlockSize is rejected; the code byte goes first.
int CxSslRead(WindowHandle window, std::uint8_t code, std::span<const std::uint8_t> data)
{
    return Forward([&](HalvixLibrary& l) { return l.SslRead(window, code, data); });
}
int CxSslWrite(WindowHandle window, std::uint8_t code, std::span<const std::uint8_t> data)
{
    return Forward([&](HalvixLibrary& l) { return l.SslWrite(window, code, data); });
}
int CxSslList(WindowHandle window)
{
    return Forward([&](HalvixLibrary& l) { return l.SslList(window); });
}

// The key is cut or padded with zeros to the web-store key's length.
int CxVfsInit(WindowHandle window, std::uint8_t volume, std::string_view key)
{
    return Forward([&](HalvixLibrary& l) { return l.VfsInit(window, volume, key); });
}
int CxVfsData(WindowHandle window, std::uint8_t volume, std::uint32_t offset, std::span<const std::uint8_t> data)
{
    return Forward([&](HalvixLibrary& l) { return l.VfsData(window, volume, offset, data); });
}
int CxVfsVerify(WindowHandle window, std::uint8_t volume, std::uint32_t length, std::uint32_t crc)
{
    return Forward([&](HalvixLibrary& l) { return l.VfsVerify(window, volume, length, crc); });
}
// The path must be non-empty without a NUL; it goes NUL-terminated after the volume and offset.
int CxVfsRead(WindowHandle window, std::uint8_t volume, std::uint32_t offset, std::string_view path)
{
    return Forward([&](HalvixLibrary& l) { return l.VfsRead(window, volume, offset, path); });
}

int CxHTest(WindowHandle window, std::uint16_t code)
{
    return Forward([&](HalvixLibrary& l) { return l.HTest(window, code); });
}
int CxReadCal(WindowHandle window, std::uint8_t selector, std::uint8_t index)
{
    return Forward([&](HalvixLibrary& l) { return l.ReadCal(window, selector, index); });
}
int CxDbmSet(WindowHandle window, std::int32_t mode)
{
    return Forward([&](HalvixLibrary& l) { return l.DbmSet(window, mode); });
}

}  // namespace corvane
