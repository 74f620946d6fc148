// The hint windows on a real (virtual) display: showing them leaves the focus where it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWindow>

#include "engine/OptionBits.h"
#include "app/TAssistantForm.h"
#include "app/TTv5HintBox.h"
#include "platform/FakeDesktop.h"
#include "store/core/IniFile.h"
#include "tests/engine/HintWindowFakes.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

namespace {

// Polls the event loop in slices of up to 2 ms until the condition holds. After the timeout it
// tests the condition one last time, so a late success still counts.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

// Keeps the event loop running for the whole time, even with nothing pending, so that focus or
// activation changes caused by a hint window have time to arrive.
void serveFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

class HintWindowsOnTheDisplay : public testing::Test {
public:
    void SetUp() override {
        SetIniFileName(dir.file("Tavelkrn.ini"));
        // The simulated window and the later ShowHint calls share the same first value, 100.
        world.addWindow(SimWindow(100, "", 1, WindowRect{100, 100, 600, 400}));
        desktop.setScreenSize({1280, 1024});
        editor.setGeometry(100, 100, 500, 300);
        editor.show();
        // The editor is activated and focused only after it is exposed. The asserts make a test
        // fail at setup, instead of in its own checks, when the display never grants the focus.
        ASSERT_TRUE(waitUntil([&] { return editor.windowHandle() && editor.windowHandle()->isExposed(); }));
        editor.activateWindow();
        field->setFocus();
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
    }
    // Puts back the INI file name taken when the fixture was constructed, before SetUp changed it.
    void TearDown() override { SetIniFileName(oldIniFile_); }

    void expectFocusKept(const char* what) {
        // Serves events for 300 ms first. A focus steal that arrives late still shows up in the
        // two checks.
        serveFor(300);
        EXPECT_EQ(QApplication::activeWindow(), &editor) << what;
        EXPECT_EQ(QApplication::focusWidget(), field) << what;
    }

    TempDir dir;
    SimWorld world;
    FakeDesktop desktop{world};
    FakeHintWindowHost host;
    QWidget editor;
    // The field is owned by the editor through its parent, so it is destroyed with the editor.
    QLineEdit* field = new QLineEdit(&editor);

private:
    // This is read when the fixture is constructed, so it holds the name that was in use before
    // SetUp redirected it to the temporary folder.
    std::string oldIniFile_ = IniFileName();
};

TEST_F(HintWindowsOnTheDisplay, HintBoxLeavesTheFocus) {
    TTv5HintBox box(host, desktop);
    box.SetKeywordText("btw");
    box.SetDescriptionText("Abbreviation");
    // Shows the box near a caret inside the editor's area, where it is most likely to take
    // activation if it is going to.
    box.ShowHint(100, ropt::Defaults, CaretPos{300, 200});
    ASSERT_TRUE(waitUntil([&] { return box.windowHandle() && box.windowHandle()->isExposed(); }));
    expectFocusKept("hint box");
}

TEST_F(HintWindowsOnTheDisplay, SuggestionWindowLeavesTheFocus) {
    TDictionaryList dictionary;
    fillDictionary(dictionary, {{"btw", "Abbreviation"}, {"btx", "Other"}});
    TAssistantForm form(host, dictionary);
    form.SetActive(true);
    // This makes the suggestion window show itself; the test never calls show on it directly.
    form.UpdateSuggestions("bt", -1);
    ASSERT_TRUE(waitUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }));
    expectFocusKept("suggestion window");
}

} // namespace
