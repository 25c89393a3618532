/*
 * Checks that RegisterNetProbePoints hands a data tag's name and its linked source's output label
 * to the display controls converted from the single-byte text the net stores. Each case builds a
 * fresh net with one source linked to one tag, clears the fake library's call log, registers, and
 * checks the leading words of the first AddProbePoint call.
 */
#include "pages/NetProbePoints.h"

#include "FakeOmcLibraryAccess.h"
#include "NetTestIcons.h"
#include "PlatformTestSupport.h"
#include "ScratchFolder.h"
#include "display/CControlHandler.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/IconFactory.h"
#include "netmodel/OutputEntry.h"
#include "testsupport/QuietNetDocServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvane {
namespace net_probe_points_test {
namespace {

using test::Link;
using test::Place;
using test::RelayIcon;
using test::SourceIcon;

// Relay type given to Place; with it, each case expects RegisterNetProbePoints to report one
// point.
constexpr std::uint16_t kDataTagType = 80;

class NetProbePoints : public test::PlatformTest {};

// The net keeps a data tag's name and its source's label in record bytes;
// the display controls get them as the user typed them.
TEST_F(NetProbePoints, AreHandedToTheDisplayControlsAsTyped)
{
    struct Case {
        std::string name;   // Windows-1252
        std::string label;  // Windows-1252
        std::string shown;  // the call the display controls see
    };
    const Case cases[] = {
        {"Pumpe S\xFC"
         "d",
            "\xB0"
            "C",
            "AddProbePoint Pumpe S\u00FCd \u00B0C"},
        {"M\xE4th 1", "\x80", "AddProbePoint M\u00E4th 1 \u20AC"},
        {"Level", "m", "AddProbePoint Level m"},
    };
    test::ScratchFolder folder;
    testsupport::QuietNetDocServices services(folder.Path());
    IconFactory factory;
    test::FakeOmcState& fake = test::FreshFakeOmcState();
    CControlHandler handler{test::FakeOmcPath()};
    // The library is loaded once, before the loop, so every case shares one fake state and its
    // call log.
    ASSERT_EQ(handler.LoadControlLibrary(), CControlHandler::kLoaded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CNetDoc net(services, factory);
        auto& source = Place<SourceIcon>(net, std::uint16_t{40}, 100, 100);
        SetOutputData(source.GetOutputEntries()[0], c.label);
        auto& tag = Place<RelayIcon>(net, "Tag", 1, kDataTagType);
        tag.SetName(c.name);
        Link(source, 0, tag, 0);
        // Clearing here drops the calls made while the net was built, so find_if sees only what
        // registration sent.
        fake.calls.clear();
        EXPECT_EQ(RegisterNetProbePoints(net, &handler), 1);
        const auto added = std::find_if(fake.calls.begin(), fake.calls.end(),
            [](const std::string& call) { return call.rfind("AddProbePoint ", 0) == 0; });
        ASSERT_NE(added, fake.calls.end());
        // Comparing one character past the expected text, which must be a space, checks that the
        // name and label end where the expected text ends and do not just start with it.
        EXPECT_EQ(added->substr(0, c.shown.size() + 1), c.shown + " ") << *added;
    }
}

}  // namespace
}  // namespace net_probe_points_test
}  // namespace corvane
