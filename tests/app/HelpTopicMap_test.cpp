#include "app/HelpTopicMap.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

TEST(HelpTopicMap, ContextsBecomePrefixTopicAndSuffix) {
    TempDir dir;
    const std::string helpFile = dir.file("tv10.chm");
    writeFile(helpFile + ".ini",
              "[PREF]\r\nPREFIX=html/\r\nSUFFIX=.htm\r\n"
              "[html/]\r\n12=topic12;\r\n 6 = main;form ;\r\n");
    HelpTopicMap map(helpFile);
    struct Case {
        int context;
        std::string topic;
    };
    const Case cases[] = {
        {12, "html/topic12.htm"},   // the semicolon goes
        {6, "html/mainform.htm"},    // every semicolon goes, names and values trimmed
        {99, "html/.htm"},           // a context the map lacks
    };
    for (const auto& c : cases) EXPECT_EQ(map.Topic(c.context), c.topic) << c.context;

    // The map is read once: a later change of the file is not seen.
    writeFile(helpFile + ".ini", "[PREF]\r\nPREFIX=other/\r\n");
    EXPECT_EQ(map.Topic(12), "html/topic12.htm");
}

TEST(HelpTopicMap, WithoutTheIniFileEveryTopicIsEmpty) {
    TempDir dir;
    HelpTopicMap map(dir.file("tv10.chm"));
    EXPECT_EQ(map.Topic(1), "");
    EXPECT_EQ(map.Topic(23), "");
}

} // namespace
} // namespace tv::test
