#include "shell/LoggerFileNames.h"

#include "RecordingNoticeSink.h"

#include <gtest/gtest.h>

namespace corvane {
namespace logger_file_names_test {
namespace {

using test::RecordingNoticeSink;

TEST(LoggerFileNamesTest, LoggerFileNamesKeepNameAndExtensionWithinTheLimit)
{
    struct Case {
        const char* path;
        int limit;
        int result;
        const char* name;
    };
    const Case cases[] = {
        {"pages/Main Page.xml", 45, 0, "Main Page.xml"},
        {"C:\\Data\\web\\index.htm", 22, 0, "index.htm"},
        {"/home/u/mixed\\sep/trend.xml", 45, 0, "trend.xml"},
        {"C:name.xml", 45, 0, "C:name.xml"},
        {"pages/", 45, -1, "old"},
        {"pages\\", 45, -1, "old"},
        {"/home/u/.xml", 45, -1, "old"},
        {"", 45, -1, "old"},
        {"web", 22, 0, "web"},
        {"a.b.c", 22, 0, "a.b.c"},
        // Exactly the limit stays whole; one more is cut to exactly the limit.
        {"abcdefghijklmnopq.xml", 21, 0, "abcdefghijklmnopq.xml"},
        {"abcdefghijklmnopqr.xml", 21, -2, "abcdefghijklmnopq.xml"},
        {"dir/abcdefghijklmnopqrstuvwxyz", 22, -2, "abcdefghijklmnopqrstuv"},
        // An extension that leaves no room for a name gives no usable name.
        {"ab.abcdefghijklmnopqrst", 22, -2, "a.abcdefghijklmnopqrst"},
        {"a.abcdefghijklmnopqrstu", 22, -1, "old"},
        {"ab.abcdefghijklmnopqrstu", 22, -1, "old"},
        {"ab.abcdefghijklmnopqrstuvwxyz", 22, -1, "old"},
        {"ab.c", 0, -1, "old"},
        {"ab.c", -5, -1, "old"},
        // Characters are never split.
        {"\xC3\xA9\xC3\xA9\xC3\xA9.x", 4, -2, "\xC3\xA9\xC3\xA9.x"},
    };
    for (const Case& c : cases) {
        std::string name = "old";
        EXPECT_EQ(MakeLoggerFileName(name, c.path, c.limit, nullptr), c.result) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(LoggerFileNamesTest, EveryCutNameFitsItsLimit)
{
    for (int limit = 1; limit <= 46; ++limit) {
        for (std::size_t baseLength = 1; baseLength <= 60; baseLength += 7) {
            for (const char* extension : {"", ".x", ".xml", ".longextension"}) {
                const std::string path = "dir/" + std::string(baseLength, 'n') + extension;
                std::string name;
                const int result = MakeLoggerFileName(name, path, limit, nullptr);
                if (result == -1)
                    continue;
                EXPECT_LE(static_cast<int>(name.size()), limit) << path << " limit " << limit;
                EXPECT_EQ(result == -2, path.size() - 4 > static_cast<std::size_t>(limit));
            }
        }
    }
}

TEST(LoggerFileNamesTest, ACutIsAnnouncedOnlyWhenAsked)
{
    RecordingNoticeSink notices;
    std::string name;
    EXPECT_EQ(MakeLoggerFileName(name, "pages/A very long page name for the logger.xml", 22, &notices), -2);
    EXPECT_EQ(name, "A very long page n.xml");
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0].caption, "Warning");
    EXPECT_EQ(notices.shown[0].style, NoticeStyle::Warning);
    EXPECT_EQ(notices.shown[0].text,
        "The file name (A very long page name for the logger) will be truncated to 21 characters max when saved to "
        "Ombrelix memory..\n");

    EXPECT_EQ(MakeLoggerFileName(name, "short.xml", 22, &notices), 0);
    EXPECT_EQ(notices.shown.size(), 1u);
}

// A picture's name fits the web store's 44 bytes: cut to whole characters
// before its extension, the cut told as 44 characters.
TEST(LoggerFileNamesTest, PictureNamesKeepToTheWebStoresBytes)
{
    const std::string eAcute = "\xC3\xA9";
    struct Case {
        std::string path;
        int result;
        std::string name;
    };
    const Case cases[] = {
        {"/p/" + std::string(40, 'a') + ".png", 0, std::string(40, 'a') + ".png"},
        {"/p/" + std::string(41, 'a') + ".png", -2, std::string(40, 'a') + ".png"},
        {"C:\\p\\" + std::string(56, 'b') + ".png", -2, std::string(40, 'b') + ".png"},
        {"sky.jpeg", 0, "sky.jpeg"},
        // Bytes count, and a character is never split.
        {"/p/" + std::string(39, 'c') + eAcute + ".png", -2, std::string(39, 'c') + ".png"},
        {"/p/" + std::string(38, 'c') + eAcute + ".png", 0, std::string(38, 'c') + eAcute + ".png"},
        {"/p/noextension" + std::string(40, 'd'), -2, "noextension" + std::string(33, 'd')},
        // No room for a name before the extension.
        {"/p/a." + std::string(43, 'x'), -1, "old"},
        {"/p/a." + std::string(42, 'x'), 0, "a." + std::string(42, 'x')},
        {"/p/.png", -1, "old"},
    };
    for (const Case& c : cases) {
        std::string name = "old";
        EXPECT_EQ(MakePictureFileName(name, c.path, nullptr), c.result) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }

    RecordingNoticeSink notices;
    std::string name;
    EXPECT_EQ(MakePictureFileName(name, "/p/" + std::string(45, 'n') + ".png", &notices), -2);
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0].text,
        "The file name (" + std::string(45, 'n')
            + ") will be truncated to 44 characters max when saved to Ombrelix memory..\n");
    EXPECT_EQ(notices.shown[0].caption, "Warning");
    EXPECT_EQ(MakePictureFileName(name, "/p/logo.png", &notices), 0);
    EXPECT_EQ(notices.shown.size(), 1u);
}

// A drive goes with the separator after it; a colon without one is part of
// the name.
TEST(LoggerFileNamesTest, TheFileNameIsWhatFollowsTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/home/u/pictures/A:B.png", "A:B.png"},
        {"A:B.png", "A:B.png"},
        {"A:logo.png", "A:logo.png"},
        {"B:logo.png", "B:logo.png"},
        {"C:\\Users\\x\\logo.png", "logo.png"},
        {"C:\\logo.png", "logo.png"},
        {"C:/logo.png", "logo.png"},
        {"C:", "C:"},
        {"nets\\sub/tank.nt3", "tank.nt3"},
        {"/home/u/nets/", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    // Two pictures that differ only before a colon keep two names.
    std::string first;
    std::string second;
    EXPECT_EQ(MakePictureFileName(first, "A:logo.png", nullptr), 0);
    EXPECT_EQ(MakePictureFileName(second, "B:logo.png", nullptr), 0);
    EXPECT_EQ(first, "A:logo.png");
    EXPECT_EQ(second, "B:logo.png");
}

// The web store keeps at most 44 bytes of a name, ending at a whole
// character; a longer name's base is cut so that its extension stays.
TEST(LoggerFileNamesTest, WebStoreNamesKeepToFortyFourBytesOfWholeCharacters)
{
    const std::string euro = "\xE2\x82\xAC";
    std::string sixteenEuros;
    for (int i = 0; i < 16; ++i)
        sixteenEuros += euro;
    std::string thirteenEuros = sixteenEuros.substr(0, 39);
    const std::string eAcute = "\xC3\xA9";
    struct Case {
        std::string name;
        std::string stored;
    };
    const Case cases[] = {
        {"logo.png", "logo.png"},
        {std::string(44, 'a'), std::string(44, 'a')},
        {std::string(45, 'a'), std::string(44, 'a')},
        {std::string(40, 'a') + ".png", std::string(40, 'a') + ".png"},
        {std::string(41, 'a') + ".png", std::string(40, 'a') + ".png"},
        // A 50-byte icon name's page: 13 whole characters before ".xml".
        {sixteenEuros + "ab.xml", thirteenEuros + ".xml"},
        {std::string(39, 'c') + eAcute + ".png", std::string(39, 'c') + ".png"},
        {std::string(43, 'n') + eAcute, std::string(43, 'n')},
        // An extension that leaves no room for the base: the whole name is cut.
        {"a." + std::string(43, 'x'), "a." + std::string(42, 'x')},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string stored = WebStoreFileName(c.name);
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_LE(stored.size(), 44u) << c.name;
        EXPECT_EQ(WebStoreFileName(stored), stored) << "cut once: " << c.name;
    }
    // A web icon's page goes by the same name: the record keeps "\x80" for
    // the euro sign.
    EXPECT_EQ(WebIconPageFileName(std::string(16, '\x80') + "ab"), thirteenEuros + ".xml");
    EXPECT_EQ(WebIconPageFileName("Tank\xE9"), "Tank" + eAcute + ".xml");
}

TEST(LoggerFileNamesTest, FileAndDirectoryParts)
{
    struct Case {
        const char* path;
        const char* file;
        const char* directory;
    };
    const Case cases[] = {
        {"/home/u/nets/tank.nt3", "tank.nt3", "/home/u/nets/"},
        {"C:\\nets\\tank.nt3", "tank.nt3", "C:\\nets\\"},
        {"nets\\sub/tank.nt3", "tank.nt3", "nets\\sub/"},
        {"tank", "tank", ""},
        {"/home/u/nets/", "", "/home/u/nets/"},
        {"/x/net.backup", "net.bac", "/x/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileNamePart(c.path), c.file) << c.path;
        EXPECT_EQ(GetDirectoryPart(c.path), c.directory) << c.path;
    }
    EXPECT_EQ(GetFileNamePart("/x/" + std::string(70, 'b') + ".nt3"), std::string(59, 'b') + ".nt3");
}

}  // namespace
}  // namespace logger_file_names_test
}  // namespace corvane
