/*
 * Drives the simulated logger's certificate requests directly through AnswerCertificateRequest
 * against an in-memory CertificateStore, and checks the store's text file format. The fixture
 * builds request frames with the code byte first and records each reply along with whether the
 * store changed. Its Install and ReadBack helpers walk the block-by-block write and read
 * sequences. The tests cover the fresh list, installs across block boundaries, refusals that must
 * leave the store untouched, the full-list limit together with delete, and parse errors in the
 * stored text.
 */
#include "loggersim/CertificateRequests.h"

#include "halvix/protocol/CertificateLayout.h"
#include "halvix/protocol/RequestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace {

// One reply, reduced to what the tests check, plus the flag the handler sets when it altered the
// store.
struct Answered {
    bool error = false;
    std::uint16_t code = 0;
    std::vector<std::uint8_t> data;
    bool storeChanged = false;
};

class CertificateRequests : public ::testing::Test {
public:
    // Each request carries a fresh id and a payload whose first byte is the code (install, delete,
    // read or a block number), followed by the data.
    Answered Send(std::uint16_t type, std::uint8_t code, std::vector<std::uint8_t> data = {})
    {
        Frame frame;
        frame.requestType = type;
        frame.requestId = ++requestId_;
        frame.payload.push_back(code);
        frame.payload.insert(frame.payload.end(), data.begin(), data.end());
        return Take(frame);
    }

protected:
    // A list request has no code byte, so its payload stays empty.
    Answered List()
    {
        Frame frame;
        frame.requestType = kRequestSslList;
        frame.requestId = ++requestId_;
        return Take(frame);
    }
    // The handler works on the fixture's store itself, as the later Find checks show, and reports
    // through storeChanged whether it altered it; every certificate request is expected to get a
    // reply.
    Answered Take(const Frame& frame)
    {
        Answered answered;
        const RequestOutcome outcome = AnswerCertificateRequest(store, frame, answered.storeChanged);
        EXPECT_TRUE(outcome.reply.has_value());
        answered.error = outcome.reply->error;
        answered.code = outcome.reply->code;
        answered.data = outcome.reply->payload;
        return answered;
    }
    // Installs bytes under name block by block; the answers' first bytes.
    std::vector<int> Install(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::vector<int> firstBytes;
        const Answered start = Send(kRequestSslWrite, kCertificateInstallCode, CertificateNameData(name));
        // A refused start is recorded as -1, which differs from every code byte.
        firstBytes.push_back(start.error ? -1 : start.data.at(0));
        std::size_t sent = 0;
        // Blocks go out numbered from 0 until one carries fewer than kCertificateBlockSize bytes,
        // so a size that is an exact multiple of the block size, zero included, ends with an empty
        // block. A refused block is recorded as its negated error code and ends the loop.
        for (std::uint8_t block = 0;; ++block) {
            // Each step adds at most what is left to sent, so sent never passes bytes.size() and
            // the subtraction cannot wrap.
            const std::size_t count = std::min(kCertificateBlockSize, bytes.size() - sent);
            const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(sent);
            const Answered answer = Send(kRequestSslWrite, block, {from, from + static_cast<std::ptrdiff_t>(count)});
            firstBytes.push_back(answer.error ? -static_cast<int>(answer.code) : answer.data.at(0));
            sent += count;
            if (count < kCertificateBlockSize || answer.error)
                return firstBytes;
        }
    }
    // Reads name back block by block; nothing on an error.
    std::optional<std::vector<std::uint8_t>> ReadBack(const std::string& name)
    {
        // The read start must answer exactly the read code followed by a zero byte; any other
        // answer counts as failure.
        const Answered start = Send(kRequestSslRead, kCertificateReadCode, CertificateNameData(name));
        if (start.error || start.data != std::vector<std::uint8_t>{kCertificateReadCode, 0})
            return std::nullopt;
        std::vector<std::uint8_t> bytes;
        for (std::uint8_t block = 0;; ++block) {
            const Answered answer = Send(kRequestSslRead, block);
            // Each block answer begins with its own block number and one more byte, and the
            // certificate bytes start at index 2.
            if (answer.error || answer.data.size() < 2 || answer.data[0] != block)
                return std::nullopt;
            bytes.insert(bytes.end(), answer.data.begin() + 2, answer.data.end());
            // As with install, a block shorter than kCertificateBlockSize ends the certificate, so
            // an exact multiple of the block size ends with an empty block.
            if (answer.data.size() - 2 < kCertificateBlockSize)
                return bytes;
        }
    }
    // The pattern i * 7 + 3, cut to a byte, makes neighbouring bytes differ, so a lost or shifted
    // block shows in the comparison.
    static std::vector<std::uint8_t> Bytes(std::size_t count)
    {
        std::vector<std::uint8_t> bytes(count);
        for (std::size_t i = 0; i < count; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
        return bytes;
    }

    // Each fixture starts with the logger's four own certificates; RefusalsLeaveTheStoreAsItWas
    // resets the store between cases.
    CertificateStore store = CertificateStore::Fresh();

private:
    // Counts up from 1 with each frame sent.
    std::uint32_t requestId_ = 0;
};

TEST_F(CertificateRequests, FreshLoggerListsItsOwnFourThenAnEmptyName)
{
    const Answered list = List();
    ASSERT_FALSE(list.error);
    const ParsedCertificateList parsed = ParseCertificateList(list.data);
    EXPECT_EQ(parsed.names, (std::vector<std::string>{"amazon", "quvCert", "quvKey", "awsRoot"}));
    EXPECT_EQ(list.data.back(), 0);
    EXPECT_EQ(list.data[list.data.size() - 2], 0) << "the last name's NUL, then the empty name";
}

TEST_F(CertificateRequests, InstallsOfEverySizeAreStoredWholeAndReadBackTheSame)
{
    // Sizes around the block boundaries, up to the largest certificate.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{1023}, std::size_t{1024},
             std::size_t{1025}, std::size_t{4096}, kMaxCertificateBytes}) {
        SCOPED_TRACE(size);
        const std::string name = "cert" + std::to_string(size);
        const std::vector<std::uint8_t> bytes = Bytes(size);
        // There is one answer for the start and one per block: size / kCertificateBlockSize full
        // blocks and one short, possibly empty, block. For size 0 that gives 0 + 2 answers: the
        // start and one empty block.
        const std::vector<int> answers = Install(name, bytes);
        ASSERT_EQ(answers.size(), size / kCertificateBlockSize + 2) << "the start, full blocks, one short block";
        EXPECT_EQ(answers[0], kCertificateInstallCode);
        for (std::size_t i = 1; i < answers.size(); ++i)
            EXPECT_EQ(answers[i], static_cast<int>(i - 1)) << "each block answered with its number";
        // The bytes are checked both in the store and through the read sequence, so the stored
        // certificate and the block-by-block read must both match what was sent.
        ASSERT_NE(store.Find(name), nullptr);
        EXPECT_EQ(store.Find(name)->bytes, bytes);
        EXPECT_EQ(ReadBack(name), bytes);
    }
}

TEST_F(CertificateRequests, RefusalsLeaveTheStoreAsItWas)
{
    struct Case {
        const char* what;
        // Each case sends its own sequence through the fixture and returns the last answer, the
        // one expected to be refused.
        std::function<Answered(CertificateRequests&)> run;
        std::uint16_t code;
    };
    const std::vector<Case> cases = {
        {"a block without an install",
            [](CertificateRequests& t) {
                return t.Send(kRequestSslWrite, 0, {1, 2});
            },
            kSimErrorCertificateSequence},
        {"a block out of sequence",
            [](CertificateRequests& t) {
                t.Send(kRequestSslWrite, kCertificateInstallCode, CertificateNameData("x"));
                t.Send(kRequestSslWrite, 0, Bytes(kCertificateBlockSize));
                // Block 2 right after block 0 skips block 1 and is refused.
                return t.Send(kRequestSslWrite, 2, {1});
            },
            kSimErrorCertificateSequence},
        {"a ninth full block",
            [](CertificateRequests& t) {
                t.Send(kRequestSslWrite, kCertificateInstallCode, CertificateNameData("x"));
                // Eight full blocks are accepted, and a single byte in block 8 is then refused as
                // too large.
                for (std::uint8_t block = 0; block < 8; ++block)
                    t.Send(kRequestSslWrite, block, Bytes(kCertificateBlockSize));
                return t.Send(kRequestSslWrite, 8, {1});
            },
            kSimErrorCertificateTooLarge},
        {"deleting a system certificate",
            [](CertificateRequests& t) {
                // awsRoot is one of the fresh store's own names: an install may replace it, as the
                // next test shows, but a delete is refused.
                return t.Send(kRequestSslWrite, kCertificateDeleteCode, CertificateNameData("awsRoot"));
            },
            kSimErrorSystemCertificate},
        {"deleting an unknown name",
            [](CertificateRequests& t) {
                return t.Send(kRequestSslWrite, kCertificateDeleteCode, CertificateNameData("nobody"));
            },
            kSimErrorNoCertificate},
        {"reading an unknown name",
            [](CertificateRequests& t) {
                return t.Send(kRequestSslRead, kCertificateReadCode, CertificateNameData("nobody"));
            },
            kSimErrorNoCertificate},
        {"a read block without a read", [](CertificateRequests& t) { return t.Send(kRequestSslRead, 0); },
            kSimErrorCertificateSequence},
        {"a name without its NUL",
            [](CertificateRequests& t) {
                // Name data must end in a NUL and hold at least one character before it.
                return t.Send(kRequestSslWrite, kCertificateInstallCode, {'a', 'b'});
            },
            kSimErrorBadRequestData},
        {"an empty name", [](CertificateRequests& t) { return t.Send(kRequestSslWrite, kCertificateInstallCode, {0}); },
            kSimErrorBadRequestData},
        {"an unknown code", [](CertificateRequests& t) { return t.Send(kRequestSslWrite, 0x90, {}); },
            kSimErrorBadRequestData},
    };
    // The store is reset for each case so that one refusal cannot affect the next. Comparing with
    // a fresh store then shows that nothing was added, removed or altered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = CertificateStore::Fresh();
        const Answered answer = c.run(*this);
        EXPECT_TRUE(answer.error);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_FALSE(answer.storeChanged);
        EXPECT_EQ(store.certificates, CertificateStore::Fresh().certificates);
    }
}

TEST_F(CertificateRequests, DeleteAnswersItsCodeAndAFullListRefusesOnlyNewNames)
{
    // Sixteen installs on top of the four fresh certificates reach kMaxCertificates. Each
    // certificate fits in block 0, so the last answer's first byte is 0.
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(Install("server" + std::to_string(i), Bytes(10)).back(), 0);
    ASSERT_EQ(store.certificates.size(), kMaxCertificates);

    // Once the list is full, a new name is refused, while installs under stored names still
    // succeed below.
    const Answered refused = Send(kRequestSslWrite, kCertificateInstallCode, CertificateNameData("one more"));
    EXPECT_TRUE(refused.error);
    EXPECT_EQ(refused.code, kSimErrorCertificateListFull);
    EXPECT_EQ(Install("server3", Bytes(20)).back(), 0) << "a stored name is replaced";
    EXPECT_EQ(store.Find("server3")->bytes, Bytes(20));
    EXPECT_EQ(Install("awsRoot", Bytes(30)).back(), 0) << "the logger's own are replaced too";

    // Deleting frees a slot; the answer echoes the delete code followed by 0 and marks the store
    // changed.
    const Answered deleted = Send(kRequestSslWrite, kCertificateDeleteCode, CertificateNameData("server3"));
    ASSERT_FALSE(deleted.error);
    EXPECT_EQ(deleted.data, (std::vector<std::uint8_t>{kCertificateDeleteCode, 0}));
    EXPECT_TRUE(deleted.storeChanged);
    EXPECT_EQ(store.Find("server3"), nullptr);
    EXPECT_EQ(ParseCertificateList(List().data).names.size(), kMaxCertificates - 1);
}

TEST(CertificateStoreFile, WritesAndReadsBackAndRefusesDamagedText)
{
    CertificateStore store = CertificateStore::Fresh();
    // The name mixes spaces, an equals sign and a non-ASCII byte, and the second certificate is
    // empty, to check that such names and empty data survive the text format.
    ASSERT_TRUE(store.Put("name with spaces = and \xE9", {0, 1, 2, 0xFF}));
    ASSERT_TRUE(store.Put("empty", {}));
    const ParsedCertificateStore again = ParseCertificateStore(FormatCertificateStore(store));
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(again.store->certificates, store.certificates);

    const std::string twenty = [] {
        std::string text;
        for (int i = 0; i < 21; ++i) {
            constexpr std::string_view kDigits = "0123456789abcdef";
            // 'a' + i stays inside one byte for i below 21, and its two hex digits are written
            // high nibble first.
            const auto letter = static_cast<std::size_t>('a' + i);
            text += std::string("certificate 61") + kDigits[letter >> 4] + kDigits[letter & 15] + " 00\n";
        }
        return text;
    }();
    const struct {
        const char* text;
        const char* error;
    } damaged[] = {
        {"certificate 616\n", "line 1: no certificate data"},
        {"# comment\ncertificate 61 0g\n", "line 2: not hexadecimal"},
        {"certificate 6100 00\n", "line 1: bad certificate name"},
        {"certificate 61 00\ncertificate 61 01\n", "line 2: certificate name listed twice"},
        {"certificates 61 00\n", "line 1: not a certificate line"},
    };
    // Each damaged text must give no store and an error naming its line, counted from 1 with
    // comment lines included.
    for (const auto& d : damaged) {
        const ParsedCertificateStore parsed = ParseCertificateStore(d.text);
        EXPECT_FALSE(parsed.store) << d.text;
        EXPECT_EQ(parsed.error, d.error) << d.text;
    }
    EXPECT_EQ(ParseCertificateStore(twenty).error, "line 21: too many certificates");
    // The certificate data is one byte over kMaxCertificateBytes, written as two hex digits per
    // byte.
    const std::string large = "certificate 61 " + std::string(2 * (kMaxCertificateBytes + 1), '0');
    EXPECT_EQ(ParseCertificateStore(large).error, "line 1: certificate too large");
}

}  // namespace
}  // namespace corvane
