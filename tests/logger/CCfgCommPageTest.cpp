/*
 * Drives the Communications page of a property sheet against an in-process simulated logger and
 * checks what the page shows, what it packs into the configuration image, and which certificate
 * requests reach the logger. The fixture writes a fresh logger state into a per-test folder, and a
 * certificate store too when one is given, then connects the link; only after that does it open
 * the sheet and wait for the certificate list, so Start must come before Open. Prompts are
 * scripted: file dialog and message box answers are queued before the click that uses them, and
 * the recorded boxes and dialogs are checked afterwards. Work done over the link is awaited by
 * polling the message loop through WaitFor.
 */
#include "logger/CCfgCommPage.h"

#include "ConfigTestContext.h"
#include "PlatformTestSupport.h"
#include "SimulatorLink.h"
#include "TestOutput.h"

#include "base/AtomicFile.h"
#include "halvix/protocol/CertificateLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CCommDialog.h"
#include "logger/CertificateUpdateFile.h"
#include "logger/CommPageRules.h"
#include "loggersim/CertificateStore.h"
#include "loggersim/LoggerStateFile.h"
#include "platform/ButtonControl.h"
#include "platform/ListBoxControl.h"
#include "platform/PropertySheet.h"
#include "res/CfgCommIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace c_cfg_comm_page_test {
namespace {

// A second page to leave the Communications page for.
constexpr std::array kOtherControls = {
    ControlTemplate{ControlKind::Static, kIdStatic, "Another page", {12, 12, 200, 20}},
};
constexpr DialogTemplate kOtherPage{9002, "Other", 540, 472, kOtherControls};

// Byte i is seed + 11 * i cut to 8 bits, so seed 1 gives 1, 12, 23, and so on. Different seeds
// give different contents, so a comparison catches records that were mixed up.
std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t seed = 1)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 11);
    return bytes;
}

// The four names a fresh logger lists, in this order. The page refuses to delete any of them, and
// the install and delete tests count from this baseline of four.
const std::vector<std::string> kFreshNames = {"amazon", "quvCert", "quvKey", "awsRoot"};

// The page on a sheet, over a configuration image, against an in-process
// simulated logger whose state is kept in the test's own output folder.
class CfgCommPage : public test::PlatformTest {
protected:
    CfgCommPage() : test::PlatformTest(true)
    {
        // Rights start unloaded, so no write is refused. The rights test loads them and clears
        // authentication to make writes fail.
        context.connection.SetRightsLoaded(false);
        context.connection.SetLoggerCapabilityByte(1);
        // The image as a logger reports it: ports 80 and 4660, a heartbeat in range.
        context.image.SetU16(7, 0, 80);
        context.image.SetU16(7, 2, 4660);
        context.image.SetU16(73, 2, 15);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Each test gets a folder named after it, emptied first so that state left by a previous
        // run is never loaded.
        folder_ = test::OutputFolder() / "cfg-comm-page" / info->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "logger");
    }

    std::filesystem::path StateFolder() const { return folder_ / "logger"; }

    // Starts a fresh logger, with its certificate file written first when given.
    void Start(const std::optional<CertificateStore>& certificates = std::nullopt)
    {
        // Connect is given this folder, so the state file, and the store when there is one, must
        // exist before connecting. An ASSERT here only leaves the helper, which is why callers
        // wrap Start in ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(SaveLoggerState(StateFolder(), LoggerState::Fresh()));
        if (certificates) {
            ASSERT_FALSE(SaveCertificateStore(StateFolder(), *certificates));
        }
        ASSERT_NO_FATAL_FAILURE(link.Connect(App(), StateFolder()));
    }

    // Loads the page, builds the sheet with it first and waits for the list.
    void Open()
    {
        // The Communications page is added first, so it is page 0 and the other page is 1. The
        // port tests rely on this through SetActivePage(1) and SetActivePage(0). LoadFromConfig
        // reads the image before the sheet creates its windows.
        page = &sheet.AddPage(std::make_unique<CCfgCommPage>(context));
        sheet.AddPage(std::make_unique<PropertyPage>(kOtherPage));
        page->LoadFromConfig();
        ASSERT_TRUE(sheet.Create());
        // The list is filled from the logger's answer to the first list request, which arrives
        // through the message loop, so Open waits for it instead of checking right after Create.
        ASSERT_TRUE(WaitFor([&] { return !page->CertificateNames().empty(); }));
    }

    // Runs the message loop until done() holds; false after a bound that
    // only keeps a broken build from hanging.
    bool WaitFor(const std::function<bool()>& done)
    {
        // 500 rounds of 10 ms bound the wait at about five seconds. The last call after the loop
        // still counts a condition that became true during the final wait.
        for (int i = 0; i < 500; ++i) {
            if (done())
                return true;
            App().WaitMilliseconds(10);
        }
        return done();
    }
    // Waits until the logger has taken count certificate requests in all
    // and the page has taken the last answer: its list shows what the
    // logger stores.
    bool WaitForRequests(std::size_t count)
    {
        // A request count alone is not enough, because the logger may have taken the last request
        // before the page handled its reply. Matching the list against the stored names shows that
        // the reply was handled.
        return WaitFor(
            [&] { return CertificateRequests().size() >= count && ListTexts() == StoredCertificates().Names(); });
    }

    std::vector<std::string> ListTexts() const
    {
        const auto* list = page->GetControlAs<ListBoxControl>(res::kIdcCommCertList);
        std::vector<std::string> texts;
        for (int i = 0; i < list->GetCount(); ++i)
            texts.push_back(list->GetText(i));
        return texts;
    }
    void Select(const std::string& name)
    {
        auto* list = page->GetControlAs<ListBoxControl>(res::kIdcCommCertList);
        // FindStringExact gives the index for SetCurSel. A name that is not in the list makes the
        // assertion fail instead of leaving the old selection in place.
        ASSERT_TRUE(list->SetCurSel(list->FindStringExact(-1, name)));
    }
    int Selection() const { return page->GetControlAs<ListBoxControl>(res::kIdcCommCertList)->GetCurSel(); }
    void Click(int id) { page->GetControlAs<ButtonControl>(id)->Click(); }
    bool Checked(int id) const { return page->GetControlAs<ButtonControl>(id)->GetCheck() != 0; }
    void AnswerFile(const std::filesystem::path& path)
    {
        // Queued answers are used in order by the next file dialogs the page opens, so each one
        // must be queued before the click that opens its dialog.
        Prompts().fileDialogAnswers.push_back(FileDialogResult{{path.string()}, 1, {}});
    }
    std::filesystem::path WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path path = folder_ / name;
        EXPECT_FALSE(WriteFileAtomically(path, bytes));
        return path;
    }
    // The certificate requests the logger took, in order.
    std::vector<std::uint16_t> CertificateRequests() const
    {
        std::vector<std::uint16_t> types = link.Logger().RequestTypes();
        // Only the list, write and read certificate requests are kept. Every other request the
        // logger took is dropped, so the expected sequences name just the certificate traffic.
        std::erase_if(types, [](std::uint16_t type) {
            return type != kRequestSslList && type != kRequestSslWrite && type != kRequestSslRead;
        });
        return types;
    }
    // This is loaded from the logger's state folder, so it is what the simulated logger actually
    // stored, apart from what the page lists.
    CertificateStore StoredCertificates() const { return LoadCertificateStore(StateFolder()).store; }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }
    using Types = std::vector<std::uint16_t>;

    test::ConfigTestContext context;
    test::SimulatorLink link;
    PropertySheet sheet{"Logger Configuration"};
    CCfgCommPage* page = nullptr;
    std::filesystem::path folder_;
};

TEST_F(CfgCommPage, ShowsTheImageAndTheLoggersCertificatesAndKeepsWebAndMqttApart)
{
    context.image.SetU8(93, 0, 1);
    context.image.SetU8(95, 0, 1);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(page->CertificateNames(), kFreshNames);
    EXPECT_EQ(ListTexts(), kFreshNames);
    EXPECT_EQ(page->GetControl(res::kIdcCommQuvPort)->GetText(), "4660");
    EXPECT_EQ(page->GetControl(res::kIdcCommHttpPort)->GetText(), "80");
    // Activation leaves MQTT on and the web server off, and writes the diagnostics lines.
    EXPECT_TRUE(Checked(res::kIdcCommMqtt));
    EXPECT_FALSE(Checked(res::kIdcCommWebServer));
    EXPECT_EQ(context.diagnosticLines,
        (std::vector<std::string>{"-------------------------------------------------------",
            "CfgCommPage: Logger model is 1", "CfgCommPage: hasNet is 1", "CfgCommPage: hasMQTT is 1",
            "CfgCommPage: IDC_EDIT_COMMQUV is 4660", "CfgCommPage: IDC_EDIT_COMMHTTP is 80"}));
    // The sheet is saved as a picture in the test output for inspection. Only the success of the
    // save is checked.
    EXPECT_TRUE(sheet.SaveImage(test::OutputFile("cfg-comm-page.png").string()));

    // Checking one of the two unchecks the other.
    Click(res::kIdcCommWebServer);
    EXPECT_TRUE(Checked(res::kIdcCommWebServer));
    EXPECT_FALSE(Checked(res::kIdcCommMqtt));
    Click(res::kIdcCommMqtt);
    EXPECT_TRUE(Checked(res::kIdcCommMqtt));
    EXPECT_FALSE(Checked(res::kIdcCommWebServer));
    Click(res::kIdcCommMqtt);
    EXPECT_FALSE(Checked(res::kIdcCommMqtt));
    EXPECT_FALSE(Checked(res::kIdcCommWebServer)) << "unchecking touches nothing else";

    // After the last click both boxes are clear, so packing writes 0 into byte 0 of items 93 and
    // 95, even though both started at 1.
    page->PackIntoConfig();
    EXPECT_EQ(context.image.U8(93, 0), 0);
    EXPECT_EQ(context.image.U8(95, 0), 0);
    // The streamed text is only evaluated when the expectation fails, and then front() has a box
    // to read.
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << BoxTexts().front();
}

TEST_F(CfgCommPage, APortOfZeroRestoresBothDefaultsWhenThePageIsLeftAndPacked)
{
    // Non-default starting ports of 8080 and 5000 make a fallback to 80 and 4660 visible.
    context.image.SetU16(7, 0, 8080);
    context.image.SetU16(7, 2, 5000);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    // A 0 in either port text brings back both defaults, as the first two cases show: for example,
    // "5001" with an HTTP port of "0" ends as 4660 and 80. Nonzero ports pass through as typed.
    const struct {
        const char* quv;
        const char* http;
        std::uint16_t quvAfter;
        std::uint16_t httpAfter;
    } cases[] = {
        {"0", "8080", 4660, 80},
        {"5001", "0", 4660, 80},
        {"5002", "8081", 5002, 8081},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quv);
        page->GetControl(res::kIdcCommQuvPort)->SetText(c.quv);
        page->GetControl(res::kIdcCommHttpPort)->SetText(c.http);
        // A 0 keeps the page in front once, showing the ports it falls back to.
        const bool zero = c.quvAfter == 4660;
        Prompts().messageBoxes.clear();
        EXPECT_EQ(sheet.SetActivePage(1), !zero);
        EXPECT_EQ(page->GetControl(res::kIdcCommQuvPort)->GetText(), std::to_string(c.quvAfter));
        EXPECT_EQ(page->GetControl(res::kIdcCommHttpPort)->GetText(), std::to_string(c.httpAfter));
        EXPECT_EQ(Prompts().messageBoxes.size(), zero ? 1u : 0u);
        // The second attempt succeeds because the texts now hold nonzero ports. SetActivePage(0)
        // at the end of the loop brings the page back for the next case.
        ASSERT_TRUE(sheet.SetActivePage(1));
        page->PackIntoConfig();
        EXPECT_EQ(context.image.U16(7, 2), c.quvAfter);
        EXPECT_EQ(context.image.U16(7, 0), c.httpAfter);
        ASSERT_TRUE(sheet.SetActivePage(0));
    }
    // Packed without leaving the page: a 0 never reaches the image either.
    page->GetControl(res::kIdcCommHttpPort)->SetText("0");
    // The image still held 5002 and 8081 from the last case, so reading 80 and 4660 here shows
    // that a single 0 resets both ports on packing as well.
    page->PackIntoConfig();
    EXPECT_EQ(context.image.U16(7, 0), 80);
    EXPECT_EQ(context.image.U16(7, 2), 4660);
    // The reset button puts the default 4660 back into the QUV port text.
    Click(res::kIdcCommResetPorts);
    EXPECT_EQ(page->GetControl(res::kIdcCommQuvPort)->GetText(), "4660");
}

TEST_F(CfgCommPage, HeartbeatIsHeldToOneToSixtyMinutesButTheLoggersOwnIsKept)
{
    const struct {
        std::int64_t minutes;
        std::uint16_t kept;
        const char* notice;
    } cases[] = {
        {0, 1, "The MQTT Heartbeat must be >= 1.\n\nValue is set to one."},
        {1, 1, ""},
        {60, 60, ""},
        {61, 60, "The MQTT Heartbeat must be <= 60 minutes.\n\nValue is set to 60."},
        {65535, 60, "The MQTT Heartbeat must be <= 60 minutes.\n\nValue is set to 60."},
        {-5, 1, "The MQTT Heartbeat must be >= 1.\n\nValue is set to one."},
    };
    for (const auto& c : cases) {
        // CheckHeartbeat clamps to 1..60 and returns the notice to show. In-range values give an
        // empty notice; 61 and 65535 both become 60, and 0 and -5 both become 1.
        const HeartbeatCheck check = CheckHeartbeat(c.minutes);
        EXPECT_EQ(check.minutes, c.kept) << c.minutes;
        EXPECT_EQ(check.notice, c.notice) << c.minutes;
    }

    // A heartbeat the logger holds out of range is the logger's: the page
    // loads it and is left without a word, and packs it as held with the
    // rest of item 73.
    context.image.SetU16(73, 2, 0);
    context.image.SetU8(73, 0, 1);
    context.image.SetU8(73, 1, 0x55);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    // Leaving the page runs no heartbeat check on the 0 loaded from the logger, so no box is
    // recorded.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(BoxTexts().empty());
    page->PackIntoConfig();
    EXPECT_EQ(context.image.U16(73, 2), 0);
    EXPECT_EQ(context.image.U8(73, 0), 1) << "the MQTT-disabled flag is kept";
    // Byte 1 is not passed through: the 0x55 set above packs as 0, while bytes 0 and 2..3 keep
    // what was loaded.
    EXPECT_EQ(context.image.U8(73, 1), 0);
}

TEST_F(CfgCommPage, PackWritesItsItemsAndPassesTheServerItemsThrough)
{
    // Items 67, 68 and 72 get recognisable values, so any change made by packing shows in the
    // byte-for-byte comparison below.
    context.image.SetU16(67, 0, 3);
    context.image.SetU16(67, 2, 30);
    context.image.SetU16(68, 0, 4);
    context.image.SetU16(68, 2, 40);
    context.image.SetU16(72, 0, 2);
    context.image.SetU16(72, 2, 20);
    context.image.SetU16(72, 4, 8883);
    context.image.SetText(72, 6, 128, std::string(127, 'm'));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    // The copy is taken after loading, so the comparison covers only what clicking and packing
    // change.
    const ConfigImage before = context.image;
    Click(res::kIdcCommWebServer);
    page->GetControl(res::kIdcCommQuvPort)->SetText("4700");
    page->PackIntoConfig();
    for (const std::uint8_t key : std::array<std::uint8_t, 4>{67, 68, 72, 73}) {
        const auto was = before.GetItemField(key);
        const auto now = context.image.GetItemField(key);
        // Passing both ranges to std::equal also catches a field whose length changed.
        EXPECT_TRUE(std::equal(was.begin(), was.end(), now.begin(), now.end())) << int{key};
    }
    EXPECT_EQ(context.image.U16(7, 2), 4700);
    // The web server click packs 1 into byte 0 of item 93, beside the new QUV port.
    EXPECT_EQ(context.image.U8(93, 0), 1);
    // A text filling 127 of its 128 bytes survives packing unchanged.
    EXPECT_EQ(context.image.Text(72, 6, 128), std::string(127, 'm'));
}

TEST_F(CfgCommPage, InstallsACertificateFileOfOneFullBlockAsAFullAndAnEmptyBlock)
{
    // Item 79 holds the e-mail server name. With it set, the e-mail certificate button goes ahead,
    // and the new certificate is listed and stored under that name, as the checks below show.
    context.image.SetText(79, 0, 64, "mail.example.com");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    // Exactly one full block is the size at which an install ends with an extra empty block.
    const std::vector<std::uint8_t> certificate = Bytes(kCertificateBlockSize);
    AnswerFile(WriteFile("mail.pem", certificate));
    Click(res::kIdcCommEmailCert);
    // Five names means the four fresh ones plus the new one. The request wait that follows makes
    // sure the page has also taken the logger's last answer.
    ASSERT_TRUE(WaitFor([&] { return page->CertificateNames().size() == 5; }));
    ASSERT_TRUE(WaitForRequests(4));
    EXPECT_EQ(CertificateRequests(), (Types{kRequestSslList, kRequestSslWrite, kRequestSslWrite, kRequestSslWrite}))
        << "the start, one full block and one empty block";
    ASSERT_EQ(Prompts().fileDialogs.size(), 1U);
    EXPECT_TRUE(Prompts().fileDialogs[0].open);
    EXPECT_EQ(Prompts().fileDialogs[0].filter,
        "Certificate file (*.pem)|*.pem|Certificate file (*.crt)|*.crt|Other (*.*)|*.*||");
    EXPECT_EQ(ListTexts().back(), "mail.example.com");
    const CertificateStore store = StoredCertificates();
    const StoredCertificate* stored = store.Find("mail.example.com");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->bytes, certificate);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CfgCommPage, CertificateFilesAreRefusedBeforeAnythingIsSent)
{
    // Sixteen certificates on top of the four fresh ones give 20 listed entries, which the page
    // reports as a full list.
    CertificateStore full = CertificateStore::Fresh();
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(full.Put("server" + std::to_string(i), Bytes(10)));
    context.image.SetText(84, 0, 64, "ftp.example.com");
    ASSERT_NO_FATAL_FAILURE(Start(full));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(ListTexts().size(), 20U);

    // This click is refused before any file dialog opens, so no answer is queued for it; the first
    // queued answer goes to the next click.
    Click(res::kIdcCommEmailCert);  // no e-mail server yet
    // One byte over kMaxCertificateBytes, so it is refused by size with the 8192-byte maximum in
    // the box.
    AnswerFile(WriteFile("big.pem", Bytes(kMaxCertificateBytes + 1)));
    Click(res::kIdcCommFtpCert);
    // This path is never written, so opening it fails and the box names the path.
    AnswerFile(folder_ / "missing.pem");
    Click(res::kIdcCommFtpCert);
    AnswerFile(WriteFile("ftp.pem", Bytes(100)));
    Click(res::kIdcCommFtpCert);  // the list is full
    // The pause gives any request that might have been sent time to reach the logger before the
    // check that none was.
    App().WaitMilliseconds(100);
    EXPECT_EQ(BoxTexts(),
        (std::vector<std::string>{"Email server settings must be set before installing\nthe Email security "
                                  "certificate.\n\nClick \"Email Server Settings.\"",
            "Unsupported certificate size.\nMaximum size is 8192 bytes.",
            "Can't open " + (folder_ / "missing.pem").string(),
            "Certificate list is full.\n\nDelete an used certificate and retry."}));
    EXPECT_EQ(CertificateRequests(), Types{kRequestSslList});
    // The store on disk is unchanged, entry for entry.
    EXPECT_EQ(StoredCertificates().certificates, full.certificates);
}

// A user without the right to write is told so while connected; with the
// link gone the rights went with it and the box asks for a connection. The
// logger is sent nothing either way.
TEST_F(CfgCommPage, AWriteWithoutTheRightIsRefusedByTheLinksState)
{
    context.image.SetText(84, 0, 64, "ftp.example.com");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    const struct {
        const char* what;
        bool connected;
        std::string_view text;
    } cases[] = {
        {"connected", true, CCommDialog::kNoRightsText},
        {"the link gone", false, CCommDialog::kNotConnectedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the connection state differs between the cases. Rights are loaded and nobody is
        // authenticated in both, so the write needs a right nobody has.
        context.connection.SetConnected(c.connected);
        context.connection.SetRightsLoaded(true);
        context.connection.SetAuthenticated(false);
        Prompts().messageBoxes.clear();
        // MayWriteMqttSwitch and the FTP certificate click each give one box with the same text,
        // and the click opens no file dialog.
        EXPECT_FALSE(page->MayWriteMqttSwitch(true));
        Click(res::kIdcCommFtpCert);
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{std::string(c.text), std::string(c.text)}));
        EXPECT_TRUE(Prompts().fileDialogs.empty());
    }
    App().WaitMilliseconds(100);
    EXPECT_EQ(CertificateRequests(), Types{kRequestSslList});
    const std::vector<std::uint16_t> taken = link.Logger().RequestTypes();
    // The configuration set request is counted over all request types, because CertificateRequests
    // drops it.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), kRequestCfSet), 0);
}

TEST_F(CfgCommPage, InstallsEveryRecordOfAnUpdateFileAndRefusesADamagedOneWhole)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<CertificateUpdateRecord> records = {
        {"awsRoot", Bytes(1500, 7)},
        {"deviceCert", Bytes(2048, 9)},
        {"deviceKey", Bytes(300, 3)},
    };
    // A valid one-record file is followed by a second record whose size field is too large.
    std::vector<std::uint8_t> damaged = EncodeCertificateUpdateFile(std::span(records).first(1));
    damaged.insert(damaged.end(), {0x01, 0x20, 0, 0});  // n = 8193
    // Padding is appended so the file is long enough to hold the oversized record; 8193 is one
    // byte over the 8192-byte maximum.
    damaged.resize(damaged.size() + 56 + 8193, 0x41);
    AnswerFile(WriteFile("damaged.tcu", damaged));
    Click(res::kIdcCommMqttCerts);
    App().WaitMilliseconds(100);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid " + (folder_ / "damaged.tcu").string() + " file format."});
    EXPECT_EQ(CertificateRequests(), Types{kRequestSslList}) << "nothing of a damaged file is installed";
    ASSERT_EQ(Prompts().fileDialogs.size(), 1U);
    EXPECT_EQ(Prompts().fileDialogs[0].filter, "TLS cert update file (*.tcu)|*.tcu||");

    // In the wait below, the 1 is the initial list request and the 7 are the write requests the
    // three records take.
    AnswerFile(WriteFile("update.tcu", EncodeCertificateUpdateFile(records)));
    Click(res::kIdcCommMqttCerts);
    // 2 + 3 + 2 requests: each start and its blocks (2048 bytes end with an empty block).
    ASSERT_TRUE(WaitForRequests(1 + 7));
    // The last record is stored, and listed, once its last block has been
    // answered, which may come after the request is seen.
    ASSERT_TRUE(WaitFor([&] { return ListTexts().size() == 6 && ListTexts() == StoredCertificates().Names(); }));
    EXPECT_EQ(
        ListTexts(), (std::vector<std::string>{"amazon", "quvCert", "quvKey", "awsRoot", "deviceCert", "deviceKey"}));
    const CertificateStore stored = StoredCertificates();
    for (const CertificateUpdateRecord& record : records) {
        ASSERT_NE(stored.Find(record.name), nullptr) << record.name;
        EXPECT_EQ(stored.Find(record.name)->bytes, record.bytes) << record.name;
    }
    // The one box left is the damaged-file refusal, since boxes were not cleared; the successful
    // update adds none.
    EXPECT_EQ(Prompts().messageBoxes.size(), 1U);
}

TEST_F(CfgCommPage, ReadsACertificateBackIntoAFile)
{
    CertificateStore store = CertificateStore::Fresh();
    // Two full blocks and a 5-byte remainder make three read blocks after the start request.
    ASSERT_TRUE(store.Put("mqtt.example.com", Bytes(2 * kCertificateBlockSize + 5)));
    ASSERT_NO_FATAL_FAILURE(Start(store));
    ASSERT_NO_FATAL_FAILURE(Open());

    // Nothing is selected yet, so the click only shows a prompt and sends no request.
    Click(res::kIdcCommCertToFile);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Select an item from the Certificates list."});

    const std::filesystem::path target = folder_ / "read-back.pem";
    // The target already holds other bytes, so matching contents below show that the read-back
    // replaced the file.
    ASSERT_FALSE(WriteFileAtomically(target, std::string_view("old")));
    AnswerFile(target);
    Select("mqtt.example.com");
    Click(res::kIdcCommCertToFile);
    ASSERT_TRUE(WaitFor([&] { return Prompts().fileDialogs.size() == 1; }));
    const FileDialogRequest& save = Prompts().fileDialogs[0];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(save.defaultExtension, "pem");
    EXPECT_EQ(save.filter, "Cert file (*.pem)|*.pem|Cert file (*.crt)|*.crt|Text file (*.txt)|*.txt||");
    const FileContents written = ReadWholeFile(target, 1 << 20);
    EXPECT_EQ(written.bytes, store.Find("mqtt.example.com")->bytes);
    EXPECT_EQ(CertificateRequests(),
        (Types{kRequestSslList, kRequestSslRead, kRequestSslRead, kRequestSslRead, kRequestSslRead}))
        << "the start and three blocks";
    EXPECT_EQ(Selection(), -1) << "the selection is cleared afterwards";
    // The one box is the earlier "select an item" prompt; the read-back itself adds none.
    EXPECT_EQ(Prompts().messageBoxes.size(), 1U);
}

TEST_F(CfgCommPage, DeletesACertificateAndRefusesTheLoggersOwnWithoutARequest)
{
    CertificateStore store = CertificateStore::Fresh();
    ASSERT_TRUE(store.Put("old.example.com", Bytes(40)));
    ASSERT_NO_FATAL_FAILURE(Start(store));
    ASSERT_NO_FATAL_FAILURE(Open());

    // With nothing selected this gives the "select an item" box. Each of the four system names
    // below then gives a refusal without any request.
    Click(res::kIdcCommCertDelete);
    for (const std::string& own : kFreshNames) {
        Select(own);
        Click(res::kIdcCommCertDelete);
    }
    App().WaitMilliseconds(100);
    std::vector<std::string> expected{"Select an item from the Certificates list."};
    expected.insert(expected.end(), 4, "Can't delete system certificate.");
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_EQ(CertificateRequests(), Types{kRequestSslList});

    Select("old.example.com");
    Click(res::kIdcCommCertDelete);
    // Four names left means the deletion was answered; list and store then both hold just the
    // fresh names.
    ASSERT_TRUE(WaitFor([&] { return page->CertificateNames().size() == 4; }));
    EXPECT_EQ(ListTexts(), kFreshNames);
    EXPECT_EQ(StoredCertificates().Names(), kFreshNames);
}

// The page asks before MQTT is disabled and sends nothing itself (the
// settings dialog reads and writes the switch); the switch the logger took
// reaches the image as byte 0 alone.
TEST_F(CfgCommPage, DisablingMqttAsksFirstAndTheSwitchTakenChangesOnlyByteZero)
{
    context.image.SetU16(73, 2, 25);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());

    // The caution box is answered No, so the disabling write is refused.
    Prompts().messageBoxAnswers = {kIdNo};
    EXPECT_FALSE(page->MayWriteMqttSwitch(false));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1U);
    const MessageBoxRequest& caution = Prompts().messageBoxes[0];
    EXPECT_TRUE(caution.text.starts_with("                  * * * CAUTION * * *"));
    EXPECT_TRUE(caution.text.ends_with("Continue and disable MQTT?"));
    EXPECT_EQ(caution.buttons, MessageBoxButtons::YesNo);

    Prompts().messageBoxAnswers = {kIdYes};
    EXPECT_TRUE(page->MayWriteMqttSwitch(false));
    EXPECT_TRUE(page->MayWriteMqttSwitch(true));
    EXPECT_EQ(Prompts().messageBoxes.size(), 2U) << "enabling asks nothing";
    App().WaitMilliseconds(100);
    const std::vector<std::uint16_t> taken = link.Logger().RequestTypes();
    EXPECT_EQ(std::count(taken.begin(), taken.end(), kRequestCfSet), 0);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), kRequestCfGet), 0);

    // Byte 1 is set to 4 only to show that MqttSwitchWritten leaves it alone. The field reads {1,
    // 4, 25, 0}: byte 0 set, byte 1 kept, and the heartbeat 25 in bytes 2 and 3 unchanged.
    context.image.SetU8(73, 1, 4);
    page->MqttSwitchWritten(false);
    const auto field = context.image.GetItemField(73);
    EXPECT_EQ(std::vector<std::uint8_t>(field.begin(), field.end()), (std::vector<std::uint8_t>{1, 4, 25, 0}));
}

TEST_F(CfgCommPage, AnInstallThatFailsOnTheWayIsNotListedAndStopsAnUpdate)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    // A 300 ms retry time lets an unanswered block time out within the 400 ms waits below.
    ASSERT_EQ(CxSetRetryTime(300), kCxOk);
    const std::vector<CertificateUpdateRecord> records = {
        {"deviceCert", Bytes(1500, 9)},
        {"deviceKey", Bytes(300, 3)},
    };
    const std::filesystem::path update = WriteFile("update.tcu", EncodeCertificateUpdateFile(records));
    struct Case {
        const char* what;
        SimFault fault;
        std::vector<std::string> boxes;
    };
    SimFault silent;
    silent.kind = SimFault::Kind::NoReply;
    silent.requestType = kRequestSslWrite;
    silent.count = 1;
    silent.skip = 2;  // the start and the first block are answered
    SimFault refused;
    refused.kind = SimFault::Kind::ErrorReply;
    refused.requestType = kRequestSslWrite;
    refused.code = 0x4140;
    refused.text = "Certificate block out of sequence";
    refused.count = 1;
    // A skip of 1 means the start is answered and the first block gets the error reply.
    refused.skip = 1;
    const std::vector<Case> cases = {
        {"a block without an answer", silent, {"Error installing TLS certificate update."}},
        {"a block refused", refused,
            {"Error (4140) while processing request.\n\nCertificate block out of sequence",
                "Error installing TLS certificate update."}},
    };
    // Each case injects one fault and installs the two-record file. A store still holding only the
    // fresh names shows that the first record never finished.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prompts().messageBoxes.clear();
        link.Logger().InjectFault(c.fault);
        AnswerFile(update);
        Click(res::kIdcCommMqttCerts);
        ASSERT_TRUE(WaitFor([&] { return Prompts().messageBoxes.size() == c.boxes.size(); }));
        // The extra wait lets any later box appear before the checks, so a stray second message
        // would be caught.
        App().WaitMilliseconds(400);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(ListTexts(), kFreshNames) << "nothing is listed that the logger did not store";
        EXPECT_EQ(StoredCertificates().Names(), kFreshNames) << "the update stops at its first failure";
    }

    // One certificate whose last block goes unanswered: the time-out box,
    // and nothing listed.
    Prompts().messageBoxes.clear();
    context.image.SetText(79, 0, 64, "mail.example.com");
    // A 100-byte file takes a start and one block, so skipping one answers the start and leaves
    // that block unanswered.
    silent.skip = 1;
    link.Logger().InjectFault(silent);
    AnswerFile(WriteFile("mail.pem", Bytes(100)));
    Click(res::kIdcCommEmailCert);
    ASSERT_TRUE(WaitFor([&] { return !Prompts().messageBoxes.empty(); }));
    App().WaitMilliseconds(400);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"** TIMEOUT **"});
    EXPECT_EQ(ListTexts(), kFreshNames);
}

TEST_F(CfgCommPage, RequestsTheLibraryCannotSendAreNamedAndChangeNothing)
{
    CertificateStore store = CertificateStore::Fresh();
    ASSERT_TRUE(store.Put("old.example.com", Bytes(40)));
    context.image.SetText(79, 0, 64, "mail.example.com");
    ASSERT_NO_FATAL_FAILURE(Start(store));
    ASSERT_NO_FATAL_FAILURE(Open());
    // From here on each certificate request the page tries fails to send, which is what every case
    // below expects.
    ASSERT_EQ(CxLoggerConnect(0), kCxOk);
    const std::vector<CertificateUpdateRecord> records = {{"deviceCert", Bytes(10)}};
    const struct {
        int button;
        std::optional<std::filesystem::path> file;
        const char* box;
    } cases[] = {
        {res::kIdcCommEmailCert, WriteFile("mail.pem", Bytes(10)), "Can't initiate installation"},
        {res::kIdcCommMqttCerts, WriteFile("update.tcu", EncodeCertificateUpdateFile(records)),
            "Can't install deviceCert"},
        {res::kIdcCommCertDelete, std::nullopt, "Can't initiate deletion"},
        {res::kIdcCommCertToFile, std::nullopt, "Can't initiate read from logger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Prompts().messageBoxes.clear();
        if (c.file)
            AnswerFile(*c.file);
        // Selecting before every click gets delete and read past the "select an item" check. For
        // the two installs, the queued file answer supplies the input.
        Select("old.example.com");
        Click(c.button);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        // Five names are the four fresh ones and old.example.com, so nothing was removed or added.
        EXPECT_EQ(page->CertificateNames().size(), 5U);
    }
    App().WaitMilliseconds(100);
    // After the wait only the last case's box is present, so no failure message arrived later.
    EXPECT_EQ(Prompts().messageBoxes.size(), 1U) << "no failure message follows later";
}

}  // namespace
}  // namespace c_cfg_comm_page_test
}  // namespace corvane
