/*
 * A test's second program that opens its own wire connection to the logger and speaks the link
 * protocol directly. It logs in with a two-stage digest handshake, then sends encoded user records
 * to change the logger's user table. Exchange sends each request and keeps the reply it returns,
 * so LogIn can read the first stage's challenge from it.
 */
#pragma once

#include "base/ByteWriter.h"
#include "halvix/protocol/LoginDigest.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/UserAuthLayout.h"
#include "halvix/protocol/UserRecords.h"
#include "tests/loggersim/WireClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::test {

// A second program's link to the same logger, speaking the link protocol
// itself: its own login, its own user-table requests.
class OtherLink {
public:
    explicit OtherLink(std::uint16_t port) : client_(port) {}

    // The code of the reply, 0 when answered without error; status
    // messages before it are passed over.
    std::uint16_t Exchange(std::uint16_t type, std::vector<std::uint8_t> payload)
    {
        // id_ is incremented before use, so request ids start at 1.
        client_.Send(type, ++id_, std::move(payload));
        for (;;) {
            const std::vector<Frame> frames = client_.Receive(1);
            EXPECT_EQ(frames.size(), 1u) << "request " << type;
            // When no frame arrives, the failed expectation is recorded and 0xFFFF is returned, a
            // nonzero code that callers treat as an error.
            if (frames.empty())
                return 0xFFFF;
            // Frames that are not replies are skipped and the loop waits for the next one.
            if (frames[0].kind != FrameKind::Reply)
                continue;
            last_ = frames[0];
            return frames[0].error ? frames[0].code : std::uint16_t{0};
        }
    }

    // Both stages of the login; the code of the last reply.
    std::uint16_t LogIn(std::string_view user, std::string_view password)
    {
        constexpr std::string_view clientNonce = "5e6f7a8b";
        std::vector<std::uint8_t> first(kUserAuthBufferSize);
        ByteWriter writer(first);
        writer.U16LE(kUserAuthStageChallenge);
        writer.Seek(kUserAuthUserNameOffset);
        writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(user.data()), user.size()));
        writer.Seek(kUserAuthClientNonceOffset);
        writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(clientNonce.data()), clientNonce.size()));
        if (const std::uint16_t code = Exchange(kRequestUserAuth, first))
            return code;
        const std::string text(
            last_.payload.begin() + static_cast<std::ptrdiff_t>(kChallengeTextOffset), last_.payload.end());
        // The challenge text holds two NUL-terminated strings; c_str() stops at the first NUL,
        // which gives the nonce.
        const std::string nonce = text.c_str();
        // The realm starts one byte past the nonce's terminating NUL.
        const std::string realm = text.c_str() + nonce.size() + 1;
        const std::string response = LoginDigestResponse(user, realm, password, nonce, clientNonce);
        std::vector<std::uint8_t> second(kUserAuthBufferSize);
        ByteWriter(second).U16LE(kUserAuthStageResponse);
        // Only the response bytes are written; the rest of the buffer stays zero.
        std::copy(response.begin(), response.end(), second.begin() + kUserAuthResponseOffset);
        return Exchange(kRequestPassWd, second);
    }

    std::uint16_t PassMan(
        std::uint8_t operation, std::uint8_t subCode, std::string name, std::string password, std::uint64_t rights)
    {
        // Rights are split into two 32-bit halves, low then high; 0x10040010000 becomes 0x40010000
        // and 0x100.
        const UserRecord record{operation, subCode, std::move(name), std::move(password),
            static_cast<std::uint32_t>(rights), static_cast<std::uint32_t>(rights >> 32)};
        return Exchange(kRequestPassMan, EncodeUserRecord(record));
    }

private:
    WireClient client_;
    std::uint32_t id_ = 0;
    Frame last_;
};

}  // namespace corvane::test
