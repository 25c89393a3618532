/*
 * Answers the two stages of a challenge-response login on the simulated logger.
 * AnswerLoginChallenge checks the request buffer and drops any earlier pending login. It then
 * either answers at once with the rights of a user who logs in without a challenge, or draws a
 * random nonce, keeps it with the user name and client nonce in state.pendingLogin, and sends it
 * with the unit name. AnswerLoginResponse takes and clears that pending login, then compares the
 * client's text with LoginDigestResponse computed from the kept values and the user's password.
 * Every answer sets the link's login through WithLinkLogin: the rights on success, nobody
 * otherwise.
 */
#include "loggersim/LoginRequests.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/SystemRandom.h"
#include "halvix/protocol/LoginDigest.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/UserAuthLayout.h"

#include <algorithm>
#include <array>
#include <string>

namespace corvane {

namespace {

// HexEncode of these random bytes becomes the nonce text that is both kept in the pending login
// and sent in the challenge.
constexpr std::size_t kNonceBytes = 16;  // 32 hexadecimal digits
// Lengths of the client nonce and the response texts, not counting their NUL.
constexpr std::size_t kClientNonceLength = 8;
constexpr std::size_t kResponseLength = 32;

RequestOutcome BadLoginData(const Frame& request)
{
    return RefuseRequest(
        request, kSimErrorBadRequestData, "Login request " + std::to_string(request.requestType) + " carries bad data");
}

// A text field that must end with its NUL inside the field.
std::optional<std::string> TerminatedText(ByteReader& reader, std::size_t size, std::string_view field)
{
    const std::span<const std::uint8_t> bytes = reader.Bytes(size, field);
    // A field the reader could not supply in full, or one with no NUL inside it, gives nullopt,
    // which makes the caller refuse the request.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    if (reader.Failed() || end == bytes.end())
        return std::nullopt;
    // The text stops at the first NUL; any bytes after it in the field are ignored.
    return std::string(bytes.begin(), end);
}

// Only lowercase digits pass, so "AB12cdef" is refused; the caller's length check keeps an empty
// text out.
bool IsLowerHex(std::string_view text) { return text.find_first_not_of("0123456789abcdef") == std::string_view::npos; }

std::vector<std::uint8_t> RightsData(std::uint64_t rights, std::size_t offset)
{
    // Zero bytes up to offset, then the 64-bit rights as two little-endian 32-bit words, low word
    // first: rights 0x0000000100000002 give 02 00 00 00 01 00 00 00.
    std::vector<std::uint8_t> data(offset + kLoginRightsSize);
    ByteWriter writer(data);
    writer.Seek(offset);
    writer.U32LE(static_cast<std::uint32_t>(rights));
    writer.U32LE(static_cast<std::uint32_t>(rights >> 32));
    return data;
}

// A login answer leaves its link with the user's rights, or with nobody
// logged in while a challenge waits for its response or after a refusal.
RequestOutcome WithLinkLogin(RequestOutcome outcome, std::optional<std::uint64_t> rights)
{
    outcome.login = LinkLogin{rights};
    return outcome;
}

}  // namespace

RequestOutcome AnswerLoginChallenge(LoggerState& state, const Frame& request)
{
    ByteReader reader(request.payload);
    const std::uint16_t stage = reader.U16LE("stage");
    const auto userName = TerminatedText(reader, kUserAuthUserNameSize, "user name");
    const auto clientNonce = TerminatedText(reader, kUserAuthClientNonceSize, "client nonce");
    // The payload must be exactly the buffer's size, even though only its leading fields are read.
    if (request.payload.size() != kUserAuthBufferSize || stage != kUserAuthStageChallenge || !userName || !clientNonce
        || clientNonce->size() != kClientNonceLength || !IsLowerHex(*clientNonce))
        return BadLoginData(request);

    // An older challenge is dropped, so a later response can only match the newest one, and a user
    // let in directly leaves none pending.
    state.pendingLogin.reset();
    const auto user = state.users.find(*userName);
    if (user != state.users.end() && !user->second.challenge) {
        std::vector<std::uint8_t> data = RightsData(user->second.rights, kChallengeRightsOffset);
        // The leading 16-bit word is set to 1 in an answer that carries the rights without a
        // challenge.
        ByteWriter(data).U16LE(1);
        return WithLinkLogin(AnswerRequest(request, std::move(data)), user->second.rights);
    }
    // An unknown user is challenged like any other and refused at the
    // response, so the challenge does not tell which names exist.
    std::array<std::uint8_t, kNonceBytes> random{};
    // Without randomness the request is refused, and pendingLogin stays empty because it was reset
    // above.
    if (!FillSystemRandom(random))
        return RefuseRequest(request, kSimErrorBadRequestData, "No random source for the login challenge");
    state.pendingLogin = LoggerState::PendingLogin{*userName, HexEncode(random), *clientNonce};

    // Zeros up to kChallengeTextOffset, then the nonce and the unit name (the realm), each ending
    // with a NUL.
    std::vector<std::uint8_t> data(kChallengeTextOffset);
    data.insert(data.end(), state.pendingLogin->nonce.begin(), state.pendingLogin->nonce.end());
    data.push_back(0);
    data.insert(data.end(), state.unitName.begin(), state.unitName.end());
    data.push_back(0);
    return WithLinkLogin(AnswerRequest(request, std::move(data)), std::nullopt);
}

RequestOutcome AnswerLoginResponse(LoggerState& state, const Frame& request)
{
    ByteReader reader(request.payload);
    const std::uint16_t stage = reader.U16LE("stage");
    const auto response = TerminatedText(reader, kUserAuthResponseSize, "response");
    if (request.payload.size() != kUserAuthBufferSize || stage != kUserAuthStageResponse || !response
        || response->size() != kResponseLength)
        return BadLoginData(request);

    // A malformed response has already returned above and leaves the challenge waiting; any
    // well-formed response, right or wrong, uses it up here.
    const std::optional<LoggerState::PendingLogin> pending = std::move(state.pendingLogin);
    state.pendingLogin.reset();
    if (!pending)
        return WithLinkLogin(RefuseRequest(request, kCodeLoginRefused, "No login challenge was given"), std::nullopt);
    const auto user = state.users.find(pending->userName);
    // A user deleted since the challenge, or one that never existed, gets the same refusal as a
    // wrong password.
    if (user == state.users.end()
        || LoginDigestResponse(
               pending->userName, state.unitName, user->second.password, pending->nonce, pending->clientNonce)
            != *response)
        return WithLinkLogin(RefuseRequest(request, kCodeLoginRefused, "User name or password refused"), std::nullopt);
    // The success answer holds only the rights, starting at offset 0.
    return WithLinkLogin(AnswerRequest(request, RightsData(user->second.rights, 0)), user->second.rights);
}

}  // namespace corvane
