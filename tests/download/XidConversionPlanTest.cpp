/*
 * Checks PlanXidConversion, which gives either a conversion request or a non-empty refusal. In
 * these cases it accepts outputs ending in .csv, .tsv or .txt in any letter case. It refuses other
 * endings, no ending, and the raw input reached under another spelling or through a symbolic link.
 * An accepted request converts into text and keeps the raw file.
 */
#include "download/XidConversionPlan.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace corvane {
namespace xid_conversion_plan_test {
namespace {

TEST(XidConversionPlan, MakesOnlyTextFilesNeverOverTheRawFileAndNeverRemovesIt)
{
    test::ScratchFolder scratch;
    const std::filesystem::path raw = scratch.Path() / "raw.TXT";
    // The raw file is created so that the link has a target and both other spellings reach an
    // existing file.
    std::ofstream(raw) << "x";
    std::filesystem::create_symlink(raw, scratch.Path() / "link.csv");
    struct Case {
        std::filesystem::path output;
        bool accepted;
    };
    // raw.TXT has an accepted ending, so the last two cases are refused only because they reach
    // the input file.
    const Case cases[] = {
        {scratch.Path() / "out.CSV", true}, {scratch.Path() / "out.tsv", true}, {scratch.Path() / "out.txt", true},
        {scratch.Path() / "out.xid", false}, {scratch.Path() / "out", false},
        {scratch.Path() / "." / "raw.TXT", false},  // the raw file under another spelling
        {scratch.Path() / "link.csv", false},       // and through a link
    };
    for (const Case& c : cases) {
        const XidConversionPlan plan = PlanXidConversion(raw, c.output, TimeColumns::Both);
        EXPECT_EQ(plan.request.has_value(), c.accepted) << c.output;
        EXPECT_EQ(plan.refusal.empty(), c.accepted) << c.output;
        // For every accepted output the request keeps the given input and output unchanged, passes
        // TimeColumns::Both through, and sets no filter.
        if (plan.request) {
            EXPECT_EQ(plan.request->input, raw);
            EXPECT_EQ(plan.request->output, c.output);
            EXPECT_EQ(plan.request->timeColumns, TimeColumns::Both);
            EXPECT_FALSE(plan.request->deleteInputAfterSuccess);
            EXPECT_FALSE(plan.request->filter.has_value());
            EXPECT_TRUE(plan.request->checkStream) << "a file from the disk is checked before use";
        }
    }
}

}  // namespace
}  // namespace xid_conversion_plan_test
}  // namespace corvane
