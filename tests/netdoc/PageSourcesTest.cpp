#include "netdoc/PageSources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvane {
namespace page_sources_test {
namespace {

// A file is the logger's copy from its arrival, under the name it arrived
// with, until the next net is opened or read back; a name differing from it
// only in letter case finds the arrived name, never itself.
TEST(PageSourcesTest, AFileIsTheLoggersCopyFromItsArrivalUntilTheNextNet)
{
    PageSources sources;
    EXPECT_TRUE(sources.TakesUsersFile()) << "no net read from the logger yet";
    sources.Start(NetSource::Logger);
    EXPECT_FALSE(sources.TakesUsersFile());
    EXPECT_FALSE(sources.AnyArrived());
    sources.Arrived("Tank.xml");
    sources.Arrived("logo.png");
    sources.Arrived("");
    const struct {
        const char* name;
        bool loggers;
        const char* arrivedAs;
    } cases[] = {{"Tank.xml", true, "Tank.xml"}, {"tank.XML", false, "Tank.xml"}, {"logo.png", true, "logo.png"},
        {"LOGO.png", false, "logo.png"}, {"pic.png", false, nullptr}, {"", false, nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(sources.IsLoggersCopy(c.name), c.loggers) << c.name;
        EXPECT_EQ(sources.ArrivedName(c.name),
            c.arrivedAs != nullptr ? std::optional<std::string>(c.arrivedAs) : std::nullopt)
            << c.name;
    }

    // The next read-back asks again; a net opened from a file takes the
    // user's own files.
    for (const NetSource next : {NetSource::Logger, NetSource::File}) {
        sources.Arrived("Tank.xml");
        sources.Start(next);
        EXPECT_FALSE(sources.IsLoggersCopy("Tank.xml"));
        EXPECT_FALSE(sources.AnyArrived());
        EXPECT_EQ(sources.TakesUsersFile(), next == NetSource::File);
    }
}

}  // namespace
}  // namespace page_sources_test
}  // namespace corvane
