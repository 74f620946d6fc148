// The main window as the settings see it, on the real window: the splitter's place and the
// grid's column widths come back at the next start, checked against the window's size as the
// settings give it (before it is first shown its panels are not laid out).
#include "app/TEntryGrid.h"
#include "app/TGrabBar.h"
#include "store/core/IniFile.h"
#include "tests/app/MainFormFixture.h"

namespace tv::test {
namespace {

TEST_F(MainFormTest, TheSplitterAndTheColumnWidthsSurviveARestartWhereTheyFit) {
    struct Case {
        const char* what;
        std::string mainForm;   // [MainForm] lines
        int grabbar, keyCol, shortCutCol;
        int grabbarAfter, keyColAfter, shortCutColAfter;
    };
    // The design size is 373 x 473; the splitter's own place is 153, a column's 64.
    const Case cases[] = {
        {"the design size", "", 200, 150, 120, 200, 150, 120},
        {"beyond the design size", "", 460, 370, 366, 153, 64, 64},
        {"a larger window", "Width=700\r\nHeight=560\r\n", 500, 600, 500, 500, 600, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        oneTab();
        writeFile(ini(), "[MainForm]\r\nTop=10\r\nLeft=10\r\n" + c.mainForm + "[Preferences]\r\nRunMinimized=1\r\n" +
                             "DisplayShortCuts=1\r\nGrabbar=" + std::to_string(c.grabbar) + "\r\nKeyCol=" +
                             std::to_string(c.keyCol) + "\r\nShortCutCol=" + std::to_string(c.shortCutCol) + "\r\n");
        start();
        form->ShowAtStart();
        pump();
        EXPECT_EQ(form->GrabBar->y(), c.grabbarAfter);
        EXPECT_EQ(form->Grid->KeyColumnWidth(), c.keyColAfter);
        EXPECT_EQ(form->Grid->ShortcutColumnWidth(), c.shortCutColAfter);
        form->SaveSettings();
        const IniFile saved(ini());
        EXPECT_EQ(saved.readInteger("Preferences", "Grabbar", -1), c.grabbarAfter);
        EXPECT_EQ(saved.readInteger("Preferences", "KeyCol", -1), c.keyColAfter);
        EXPECT_EQ(saved.readInteger("Preferences", "ShortCutCol", -1), c.shortCutColAfter);
        form.reset();
    }
}

} // namespace
} // namespace tv::test
