// Linked dictionaries read after the current one: priority, shortcuts, link numbers, the warning,
// the limit of 255 links, saving, and switching linking on and off.
#include "app/LinkedDictionaries.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "DictionaryControllerFixture.h"

namespace tv::test {
namespace {

using Strings = std::vector<std::string>;

// Writes three dictionaries whose keywords and shortcuts overlap. Each test shows which file wins
// a keyword or a shortcut.
class LinkedDictionariesTest : public DictionaryControllerTest {
protected:
    LinkedDictionariesTest() {
        writeDictionary(file("own.tpf"), {{"own", "own text", 0}, {"shared", "own's shared", 0x41}});
        writeDictionary(file("link1.tpf"), {{"shared", "link1's shared", 0}, {"one", "link1's one", 0x41},
                                            {"both", "link1's both", 0x42}});
        writeDictionary(file("link2.tpf"), {{"both", "link2's both", 0}, {"two", "link2's two", 0x42},
                                            {"shared", "link2's shared", 0x43}});
    }

    // Throws when the keyword is absent, so a missing entry fails the test instead of asking
    // GetItem for index −1.
    const TDictionaryItem& entry(std::string_view keyword) {
        const int index = controller->Dictionary().IndexOfKeyword(keyword);
        if (index < 0) throw std::logic_error("no entry " + std::string(keyword));
        return *controller->Dictionary().GetItem(index);
    }
};

TEST_F(LinkedDictionariesTest, LinksAddWhatTheDictionaryAndEarlierLinksLack) {
    settings.linkedDictionaries = {file("link1.tpf"), file("link2.tpf")};
    open("own.tpf");
    EXPECT_EQ(keywords(), "both|one|own|shared|two");
    const struct {
        const char* keyword;
        const char* text;
        uint16_t shortcut;
        int linkIndex;
    } expected[] = {
        {"own", "own text", 0, 0},
        {"shared", "own's shared", 0x41, 0},      // the dictionary itself wins
        {"one", "link1's one", 0, 1},             // its shortcut belongs to the dictionary
        {"both", "link1's both", 0x42, 1},        // the earlier link wins
        {"two", "link2's two", 0, 2},             // its shortcut belongs to link 1
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.keyword);
        EXPECT_EQ(entry(e.keyword).GetText(), e.text);
        EXPECT_EQ(entry(e.keyword).GetShortCut(), e.shortcut);
        EXPECT_EQ(entry(e.keyword).GetLinkIndex(), e.linkIndex);
        // Link entries are locked and the dictionary's own entries are not, because all three
        // files come from the same save path.
        EXPECT_EQ(entry(e.keyword).Locked(), e.linkIndex != 0);   // the files were written by a save
    }
    // One progress label is shown for each file read, and the progress window is hidden and shown
    // once for the whole load.
    EXPECT_EQ(host.progressLabels, (Strings{"Loading own.tpf...", "Loading link1.tpf...", "Loading link2.tpf..."}));
    EXPECT_EQ(host.count("post hide"), 1);
    EXPECT_EQ(host.count("post show"), 1);

    addEntry("new");
    ASSERT_TRUE(controller->Save1Click());
    // The save writes only the dictionary's own entries plus the new one; nothing taken from a
    // link goes into the file.
    EXPECT_EQ(keywordsInFile(file("own.tpf")), "new|own|shared");
}

TEST_F(LinkedDictionariesTest, WithLinkingOffNoLinkIsOpened) {
    settings.linkedDictionaries = {file("link1.tpf"), file("missing.tpf")};
    settings.setOption(opt::EnableDictionaryLinks, false);
    open("own.tpf");
    EXPECT_EQ(keywords(), "own|shared");
    // Only the dictionary itself is opened. The missing link is never tried, so no warning is
    // shown.
    EXPECT_EQ(steps.opens, 1);
    EXPECT_EQ(host.progressWindows, 0);
}

TEST_F(LinkedDictionariesTest, TheDictionaryItselfIsNotReadAsALink) {
    ASSERT_EQ(::symlink("own.tpf", file("alias.tpf").c_str()), 0);
    settings.linkedDictionaries = {file("alias.tpf"), file("gone/../own.tpf"), file("link1.tpf")};
    open("own.tpf");   // a link that were read would add its entries again
    // The symlink and the ".." path both resolve to own.tpf and are skipped, yet they still hold
    // numbers 1 and 2, so link1 gets 3.
    EXPECT_EQ(entry("one").GetLinkIndex(), 3);
    EXPECT_EQ(steps.opens, 2);
    EXPECT_TRUE(boxKinds().empty());
}

TEST_F(LinkedDictionariesTest, ANameInAnotherCaseIsAnotherDictionary) {
    writeDictionary(file("OWN.TPF"), {{"upper", "OWN's upper", 0}});
    settings.linkedDictionaries = {file("OWN.TPF"), file("link1.tpf")};
    open("own.tpf");
    // On a case-sensitive file system OWN.TPF is a separate file. It is read as link 1, making
    // link1.tpf link 2 and three opens in all.
    EXPECT_EQ(entry("upper").GetLinkIndex(), 1);
    EXPECT_EQ(entry("one").GetLinkIndex(), 2);
    EXPECT_EQ(steps.opens, 3);
}

TEST_F(LinkedDictionariesTest, YesOnTheWarningRemovesTheLinkAndTheNextIsStillRead) {
    settings.linkedDictionaries = {file("missing.tpf"), file("link1.tpf"), file("gone.tpf"), file("link2.tpf")};
    // The first warning (missing.tpf) is answered Yes and the second (gone.tpf) Ignore.
    boxes.answer(mrYes).answer(mrIgnore);
    open("own.tpf");
    ASSERT_EQ(boxKinds(), (Strings{"link", "link"}));
    EXPECT_EQ(boxes.shownTexts().at(0).toStdString(),
              "Unable to open link to dictionary file\n" + file("missing.tpf") + "\n\nDo you want to remove this link?");
    EXPECT_EQ(boxes.requests().at(0).caption, "Tavelkorn Warning");
    EXPECT_EQ(boxes.requests().at(0).defaultButton, mbIgnore);
    EXPECT_EQ(settings.linkedDictionaries, (Strings{file("link1.tpf"), file("gone.tpf"), file("link2.tpf")}));
    // Removing missing.tpf renumbers what follows. gone.tpf keeps number 2 even though it failed,
    // so link2 is 3.
    EXPECT_EQ(entry("one").GetLinkIndex(), 1);   // took the removed link's number
    EXPECT_EQ(entry("two").GetLinkIndex(), 3);
}

TEST_F(LinkedDictionariesTest, LinksAfterThe255thAreNotRead) {
    writeDictionary(file("last.tpf"), {"last"});
    writeDictionary(file("beyond.tpf"), {"beyond"});
    settings.linkedDictionaries.assign(254, file("link1.tpf"));
    settings.linkedDictionaries.push_back(file("last.tpf"));
    settings.linkedDictionaries.push_back(file("beyond.tpf"));
    // 254 copies and last.tpf make 255. beyond.tpf and missing.tpf come after the limit, so
    // missing.tpf raises no warning and the only box is the limit message.
    settings.linkedDictionaries.push_back(file("missing.tpf"));
    boxes.answer(mrOk);
    open("own.tpf");
    EXPECT_EQ(boxes.shownTexts(),
              QStringList{"Only the first 255 linked dictionaries can be loaded.\nThe links after them were not read."});
    EXPECT_EQ(entry("last").GetLinkIndex(), 255);
    EXPECT_LT(controller->Dictionary().IndexOfKeyword("beyond"), 0);
    // The list in the settings is not cut down to the 255 that were read.
    EXPECT_EQ(settings.linkedDictionaries.size(), 257u);
}

TEST_F(LinkedDictionariesTest, EnableLinksTogglesAndReloadsOrOpensTheLinksPage) {
    settings.linkedDictionaries = {file("link1.tpf")};
    open("own.tpf");
    addEntry("new");
    settings.setOption(opt::AutoSave1, false);
    controller->EnableDictLinks1Click();
    EXPECT_FALSE(settings.option(opt::EnableDictionaryLinks));
    // Turning links off saves the changes without a question even with AutoSave1 off, then
    // reloads.
    EXPECT_TRUE(boxes.requests().empty());                     // saved without asking
    EXPECT_EQ(keywordsInFile(file("own.tpf")), "new|own|shared");
    EXPECT_EQ(keywords(), "new|own|shared");                   // reloaded without the link
    EXPECT_EQ(LinkCommandStateOf(settings), (LinkCommandState{false, "Enable Dictionary Links"}));

    controller->EnableDictLinks1Click();
    // Turning links on again reloads with link1's entries, and the new entry is kept because it
    // was saved.
    EXPECT_EQ(keywords(), "both|new|one|own|shared");
    EXPECT_EQ(LinkCommandStateOf(settings), (LinkCommandState{true, "Disable Dictionary Links"}));

    settings.linkedDictionaries.clear();
    settings.setOption(opt::EnableDictionaryLinks, false);
    host.calls.clear();
    controller->EnableDictLinks1Click();
    EXPECT_TRUE(settings.option(opt::EnableDictionaryLinks));
    // With no links listed, turning the option on opens the preferences page instead of reloading.
    // The command still reads Enable because there is nothing to link.
    EXPECT_EQ(host.calls, Strings{"preferences 4"});
    EXPECT_EQ(LinkCommandStateOf(settings), (LinkCommandState{false, "Enable Dictionary Links"}));
}

TEST_F(LinkedDictionariesTest, AReloadWhoseSaveIsCancelledDoesNotReload) {
    open("own.tpf");
    makeReadOnly(file("own.tpf"));
    addEntry("new");
    // The read-only box is answered Ok and the save question Cancel.
    boxes.answer(mrOk).answer(mrCancel);
    EXPECT_FALSE(controller->ReloadCurrent());
    EXPECT_EQ(boxKinds(), (Strings{"readonly", "save"}));
    EXPECT_EQ(keywords(), "new|own|shared");
    // The cancelled save leaves the entries in memory and the dictionary still modified.
    EXPECT_TRUE(controller->Modified());
}

} // namespace
} // namespace tv::test
