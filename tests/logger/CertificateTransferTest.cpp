/*
 * Tests the certificate transfer state machine. BeginInstall, BeginRead and BeginDelete return the
 * first request, with code 0x80, 0x82 or 0x81 and the name as data. Each answer passed to OnReply
 * returns a Step, which holds a result and, while the result is Send, the next request to send.
 * Blocks are numbered from 0 and carry at most 1024 bytes; a shorter block, even an empty one,
 * ends the data. After any ending result Busy is false, and after a read Bytes holds the data
 * collected.
 */
#include "logger/CertificateTransfer.h"

#include "halvix/protocol/CertificateLayout.h"
#include "halvix/protocol/RequestTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

using Result = CertificateTransfer::Result;

// 13 is odd, so i*13+5 modulo 256 gives distinct values across any 256 consecutive bytes, and a
// block placed out of order changes the data.
std::vector<std::uint8_t> Bytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
    return bytes;
}

// The answer a logger gives to a request: its code and a zero byte.
std::vector<std::uint8_t> Ack(const CertificateRequest& request) { return {request.code, 0}; }

TEST(CertificateTransfer, InstallSendsFullBlocksThenAShortOneAndCompletesOnItsAnswer)
{
    struct Case {
        std::size_t size;
        std::vector<std::size_t> blocks;
    };
    // A size that is an exact multiple of 1024 needs a trailing empty block to mark its end. For
    // example, 1024 goes as {1024, 0}, and 0 goes as one empty block.
    const Case cases[] = {
        {0, {0}},
        {1, {1}},
        {1023, {1023}},
        {1024, {1024, 0}},
        {1025, {1024, 1}},
        {8192, {1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CertificateTransfer transfer;
        const std::vector<std::uint8_t> bytes = Bytes(c.size);
        const CertificateRequest start = transfer.BeginInstall("mail.example.com", bytes);
        EXPECT_EQ(start, (CertificateRequest{kRequestSslWrite, 0x80, CertificateNameData("mail.example.com")}));
        std::vector<std::size_t> sizes;
        std::vector<std::uint8_t> sent;
        CertificateRequest last = start;
        for (;;) {
            // Each answer repeats the code of the request it answers: first 0x80, then the block
            // numbers.
            const CertificateTransfer::Step step = transfer.OnReply(kRequestSslWrite, Ack(last));
            if (step.result != Result::Send) {
                EXPECT_EQ(step.result, Result::Installed);
                break;
            }
            ASSERT_TRUE(step.request);
            EXPECT_EQ(step.request->type, kRequestSslWrite);
            EXPECT_EQ(step.request->code, sizes.size()) << "blocks are numbered from 0";
            sizes.push_back(step.request->data.size());
            sent.insert(sent.end(), step.request->data.begin(), step.request->data.end());
            last = *step.request;
            // Caps the loop at 20 blocks, so a transfer that never ends fails instead of hanging.
            ASSERT_LT(sizes.size(), 20U);
        }
        EXPECT_EQ(sizes, c.blocks);
        EXPECT_EQ(sent, bytes);
        EXPECT_FALSE(transfer.Busy());
    }
}

TEST(CertificateTransfer, ReadCollectsBlocksAndRefusesMoreThanTheLargestCertificate)
{
    // Blocks the logger hands out, each answered with its number first.
    struct Case {
        const char* what;
        std::vector<std::size_t> blocks;
        Result end;
        std::size_t total;
    };
    // Eight full blocks and an empty one make 8192 bytes and are accepted. One byte more, or a
    // single block over 1024, fails and returns no data.
    const Case cases[] = {
        {"one short block", {700}, Result::ReadBack, 700},
        {"full blocks then an empty one", {1024, 1024, 0}, Result::ReadBack, 2048},
        {"the largest certificate", {1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 0}, Result::ReadBack, 8192},
        {"one byte beyond it", {1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1}, Result::Failed, 0},
        {"a block longer than a block", {1025}, Result::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CertificateTransfer transfer;
        const CertificateRequest start = transfer.BeginRead("awsRoot");
        EXPECT_EQ(start, (CertificateRequest{kRequestSslRead, 0x82, CertificateNameData("awsRoot")}));
        // The answer to the start request repeats 0x82; the transfer then asks for block 0.
        CertificateTransfer::Step step = transfer.OnReply(kRequestSslRead, std::vector<std::uint8_t>{0x82, 0});
        std::vector<std::uint8_t> expected;
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            ASSERT_EQ(step.result, Result::Send);
            EXPECT_EQ(*step.request, (CertificateRequest{kRequestSslRead, static_cast<std::uint8_t>(i), {}}));
            // An answer carries the block number, a zero byte, and then the block's bytes.
            std::vector<std::uint8_t> answer{static_cast<std::uint8_t>(i), 0};
            const std::vector<std::uint8_t> block = Bytes(c.blocks[i]);
            answer.insert(answer.end(), block.begin(), block.end());
            expected.insert(expected.end(), block.begin(), block.end());
            step = transfer.OnReply(kRequestSslRead, answer);
        }
        EXPECT_EQ(step.result, c.end);
        EXPECT_FALSE(step.request);
        EXPECT_FALSE(transfer.Busy());
        // Bytes is checked only after a successful read.
        if (c.end == Result::ReadBack) {
            EXPECT_EQ(transfer.Bytes().size(), c.total);
            EXPECT_EQ(transfer.Bytes(), expected);
        }
    }
}

TEST(CertificateTransfer, AnswersOutOfStepFailAndOthersAreIgnored)
{
    CertificateTransfer install;
    install.BeginInstall("x", Bytes(3000));
    // An answer of the other request type, or an empty answer, is ignored and does not end the
    // install.
    EXPECT_EQ(install.OnReply(kRequestSslRead, std::vector<std::uint8_t>{0x80, 0}).result, Result::Ignored);
    EXPECT_EQ(install.OnReply(kRequestSslWrite, std::vector<std::uint8_t>{}).result, Result::Ignored);
    // Acknowledging the start returns Send with block 0.
    EXPECT_EQ(install.OnReply(kRequestSslWrite, std::vector<std::uint8_t>{0x80, 0}).result, Result::Send);
    EXPECT_EQ(install.OnReply(kRequestSslWrite, std::vector<std::uint8_t>{0x81, 0}).result, Result::Failed)
        << "a delete's answer never completes an install";
    EXPECT_FALSE(install.Busy());

    CertificateTransfer removal;
    removal.BeginDelete("server");
    // A delete completes on the answer that repeats its 0x81 code.
    EXPECT_EQ(removal.OnReply(kRequestSslWrite, std::vector<std::uint8_t>{0x81, 0}).result, Result::Deleted);

    CertificateTransfer read;
    read.BeginRead("quvKey");
    read.OnReply(kRequestSslRead, std::vector<std::uint8_t>{0x82, 0});
    // The answer's first byte must equal the block asked for, or the read fails.
    EXPECT_EQ(read.OnReply(kRequestSslRead, std::vector<std::uint8_t>{1, 0, 5}).result, Result::Failed)
        << "block 1 answered where block 0 was asked for";

    CertificateTransfer abandoned;
    abandoned.BeginInstall("x", Bytes(10));
    // Abandon ends the transfer, so a late answer is ignored.
    abandoned.Abandon();
    EXPECT_EQ(abandoned.OnReply(kRequestSslWrite, std::vector<std::uint8_t>{0x80, 0}).result, Result::Ignored)
        << "a late answer after a time-out installs nothing";
}

}  // namespace
}  // namespace corvane
