/*
 * Keeps the connection record's state and turns some of its changes into posts to the main frame.
 * UserMask picks which rights apply from the rights-loaded and authenticated flags, and
 * IsRequestAllowed and HasRights test request or command bits against that mask. SetConnected,
 * SetConnectionName and SetTitleText post kConnectionChangedMessage only when something shown
 * changes, and clearing the connected or authenticated flag also wipes login state. The message
 * time-out is read from the settings on first use and kept until LoadMessageTimeout reads it
 * again.
 */
#include "comms/CConnectionDetails.h"

#include "base/ByteReader.h"
#include "comms/CommsSettings.h"
#include "comms/MainFrameMessages.h"
#include "comms/MainFramePoster.h"

#include <algorithm>

namespace corvane {

CConnectionDetails::CConnectionDetails(MainFramePoster& mainFrame, const CommsSettings& settings)
    : mainFrame_(mainFrame), settings_(settings)
{}

const RequestRights& CConnectionDetails::LookupRequestRights(std::uint32_t requestCode)
{
    return corvane::LookupRequestRights(requestCode);
}

RightsMask CConnectionDetails::UserMask() const
{
    // Rights not loaded means passwords are off: every bit of both words, except bit 31 of the low
    // word unless full access is set (0x7FFFFFFF keeps bits 0 to 30).
    if (!rightsLoaded_)
        return {fullAccess_ ? 0xFFFFFFFFu : 0x7FFFFFFFu, 0xFFFFFFFFu};
    // With passwords on, only a logged-in user's stored words count; before login the mask is
    // empty, so HasRights is false for any bits.
    if (authenticated_)
        return {rightsLow_, rightsHigh_};
    return {0, 0};
}

bool CConnectionDetails::IsRequestAllowed(std::uint16_t requestCode) const
{
    return RightsAllow(LookupRequestRights(requestCode).required, UserMask());
}

bool CConnectionDetails::HasRights(std::uint32_t low, std::uint32_t high) const
{
    const RightsMask user = UserMask();
    // True when any one of the given bits is held, not all of them: low 0x3 against a user low
    // word of 0x2 passes.
    return (low & user.low) != 0 || (high & user.high) != 0;
}

void CConnectionDetails::SetLoggerIdBytes(std::span<const std::uint8_t> bytes)
{
    // Cleared first, so a shorter value leaves zeros rather than bytes of an earlier id.
    loggerId_.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), loggerId_.size()), loggerId_.begin());
}

void CConnectionDetails::SetAuthenticated(bool flag)
{
    authenticated_ = flag;
    if (!flag) {
        loginUserName_.clear();
        rightsLow_ = 0;
        rightsHigh_ = 0;
    }
}

void CConnectionDetails::SetConnected(bool flag)
{
    // Clearing an already clear flag still posts while a title is shown, so the window stops
    // showing it.
    const bool changed = connected_ != flag || (!flag && !titleText_.empty());
    // Counted only on a clear-to-set change; setting the flag twice keeps the serial.
    if (flag && !connected_)
        ++connectSerial_;
    connected_ = flag;
    if (!flag) {
        firmwareVersion_ = 0;
        titleText_.clear();
        loginUserName_.clear();
        authenticated_ = false;
    }
    // Posted after the fields are updated, so the wParam carries the new flag.
    if (changed)
        NotifyConnectionChanged();
}

void CConnectionDetails::SetConnectionName(std::string_view name)
{
    if (connectionName_ == name)
        return;
    connectionName_ = name;
    NotifyConnectionChanged();
}

void CConnectionDetails::SetTitleText(std::string_view text)
{
    if (titleText_ == text)
        return;
    titleText_ = text;
    NotifyConnectionChanged();
}

std::string CConnectionDetails::LoggerTitleText(std::string_view name, std::string_view id)
{
    std::string text = "Logger Name: ";
    text += name;
    text += " - ID: ";
    text += id;
    return text;
}

void CConnectionDetails::NotifyConnectionChanged()
{
    mainFrame_.PostToMainFrame(kConnectionChangedMessage, connected_ ? 1 : 0);
}

void CConnectionDetails::StorePolledConfigWord(std::span<const std::uint8_t> itemValue)
{
    // Reset before the length check, so a value of the wrong size leaves 0 and not the word of an
    // earlier connection.
    polledConfigWord_ = 0;
    if (itemValue.size() != kPolledConfigValueSize)
        return;
    ByteReader reader(itemValue);
    reader.Seek(kPolledConfigWordOffset);
    // Little-endian: bytes 0x01 at offset 100 and 0x02 at offset 101 give 0x0201.
    polledConfigWord_ = reader.U16LE("polled configuration word");
}

std::uint32_t CConnectionDetails::GetMessageTimeout()
{
    if (!messageTimeoutLoaded_)
        LoadMessageTimeout();
    return messageTimeout_;
}

void CConnectionDetails::LoadMessageTimeout()
{
    messageTimeout_ = settings_.LoggerRetryTime();
    messageTimeoutLoaded_ = true;
}

void CConnectionDetails::SetLoggerEnabled(bool flag)
{
    loggerEnabled_.store(flag);
    mainFrame_.PostToMainFrame(kLoggerEnabledChangedMessage, flag ? 1 : 0);
}

void CConnectionDetails::NotifyCardPresent(bool flag)
{
    mainFrame_.PostToMainFrame(kCardStateChangedMessage, flag ? 1 : 0);
}

}  // namespace corvane
