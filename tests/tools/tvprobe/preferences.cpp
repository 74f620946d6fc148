// preferences [OPTIONS]: the real Preferences dialog, offscreen, over the main window's settings
// on the simulated keyboard layer: the options set the values it starts from and act on its
// controls as a user would; then OK (or Cancel) and the values afterwards.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ostream>

#include "app/MainWindowPreferences.h"
#include "dialogs/TPreferencesDlg.h"
#include "dialogs/TSuggestionOptionsDlg.h"
#include "platform/FakeClock.h"
#include "platform/SimHookBackend.h"
#include "platform/SimWorld.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

using tvprobe::UsageError;

// The main window as the settings see it, with nothing behind it.
class BlankView : public tv::SettingsView {
public:
    // The getters return fixed sizes and fonts, and the setters ignore their values, so loading
    // and saving settings run with nothing real behind them.
    int clientWidth() const override { return 373; }
    int clientHeight() const override { return 420; }
    tv::FontSpec formFont() const override { return {8, "MS Sans Serif", false}; }
    tv::FontSpec gridOwnFont() const override { return {8, "MS Sans Serif", false}; }
    int fontLineHeight(const tv::FontSpec&) const override { return 13; }
    void loadPlacement(tv::IniFile&, std::string_view, int) override {}
    void savePlacement(tv::IniFile&, std::string_view) override {}
    void setKeyColumnWidth(int) override {}
    void setShortcutColumnWidth(int) override {}
    int keyColumnWidth() const override { return 64; }
    int shortcutColumnWidth() const override { return 64; }
    void setGrabBarTop(int) override {}
    int grabBarTop() const override { return 153; }
    void setAutoReplaceChecked(bool) override {}
    // The auto-replace box always reads as checked.
    bool autoReplaceChecked() const override { return true; }
    void setTextToTypeBoxVisible(bool) override {}
    void setBackgroundColor(int32_t) override {}
    void setEditorFont(const tv::FontSpec&) override {}
    void setGridFont(const tv::FontSpec&, int) override {}
};

// page is the tab index passed to ShowPreferences; sets are applied to named controls in
// command-line order; cancel picks the Cancel button over OK.
struct Options {
    int page = 0;
    std::vector<std::pair<std::string, std::string>> sets;   // control, value, in order
    std::string suggestion;                                   // ok, cancel or C,A,S; empty: not opened
    bool cancel = false;
};

// The whole text must parse as a base-10 number, so "12x" and "" are rejected; the long result is
// then cast to int.
int number(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') throw UsageError("not a number: " + text);
    return static_cast<int>(value);
}

// Only the low 16 bits are printed, as four uppercase digits; for example 0x1234F prints "234F".
std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// The control is found by object name, and its widget type decides how the value applies; a name
// with no match fails every cast and becomes a usage error.
void setControl(tv::TPreferencesDlg& dialog, const std::string& name, const std::string& value) {
    QWidget* control = dialog.findChild<QWidget*>(QString::fromStdString(name));
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setValue(number(value));   // out of range: the nearest bound, as on leaving the box
    } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        // A radio button is only ever checked here; a value other than "1" leaves it unchanged.
        if (value == "1") radio->setChecked(true);
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(value == "1");
    } else {
        throw UsageError("no such control: " + name);
    }
}

// The handler runs on a later pass of the event loop and acts on whichever modal dialog is then
// active; if that is not a suggestion options dialog, it does nothing.
void answerSuggestionOptions(const std::string& answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<tv::TSuggestionOptionsDlg*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (answer == "cancel") {
            dialog->CancelBtn->click();
            return;
        }
        // For a "C,A,S" answer, characters 0, 2 and 4 set Ctrl, Alt and Shift; for example "1,0,1"
        // checks Ctrl and Shift and clears Alt before OK.
        if (answer != "ok") {
            dialog->CtrlChk->setChecked(answer.size() > 0 && answer[0] == '1');
            dialog->AltChk->setChecked(answer.size() > 2 && answer[2] == '1');
            dialog->ShiftChk->setChecked(answer.size() > 4 && answer[4] == '1');
        }
        dialog->OKBtn->click();
    });
}

// A bad option found on the dialog is kept for after it, since no exception may leave the loop.
void actOnDialog(const Options& options, std::exception_ptr& failure) {
    // actOnDialog is called before ShowPreferences, so this zero timer fires inside the dialog's
    // modal loop; failure is captured by reference and must outlive that loop.
    QTimer::singleShot(0, [options, &failure] {
        auto* dialog = qobject_cast<tv::TPreferencesDlg*>(QApplication::activeModalWidget());
        if (!dialog) return;
        try {
            for (const auto& [name, value] : options.sets) setControl(*dialog, name, value);
        } catch (...) {
            failure = std::current_exception();
            dialog->reject();
            return;
        }
        if (!options.suggestion.empty()) {
            answerSuggestionOptions(options.suggestion);
            // The answer is queued first, then a left press is sent synchronously to
            // SuggestionsOpt; any modal dialog that press opens runs inside this call, where the
            // queued answer fires.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(dialog->SuggestionsOpt, &press);
        }
        (options.cancel ? dialog->CancelBtn : dialog->OKBtn)->click();
    });
}

// Accepts "ok", "cancel", or exactly five characters as digit,comma,digit,comma,digit with each
// digit 0 or 1; "1,0" and "2,0,0" are rejected.
bool isSuggestionAnswer(const std::string& text) {
    if (text == "ok" || text == "cancel") return true;
    return text.size() == 5 && text[1] == ',' && text[3] == ',' &&
           std::string("01").find(text[0]) != std::string::npos && std::string("01").find(text[2]) != std::string::npos &&
           std::string("01").find(text[4]) != std::string::npos;
}

int preferences(const tvprobe::Args& args, std::ostream& out) {
    // The offscreen platform is chosen only when none is set, and this must happen before
    // QApplication is constructed.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv, so both stay in scope for as long as the
    // application object does.
    int argc = 1;
    char name[] = "tvprobe";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    tv::SimWorld world;
    tv::FakeClock clock;
    tv::SimHookBackend hooks(world, clock);
    BlankView view;
    // The settings sit on the blank view and the simulated hook backend; the hooks' call log is
    // read after the dialog closes.
    tv::MainSettings settings(view, hooks);
    tv::Settings& v = settings.values();
    Options options;
    // Advances i onto the following argument and returns it, or throws, naming the option that
    // lacks a value.
    auto next = [&](size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
        return args[++i];
    };
    // Options that change v set the values the dialog starts from; --page, --set, --suggestion and
    // --cancel only drive the dialog.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--page") options.page = number(next(i));
        else if (option == "--options") v.options = static_cast<uint16_t>(tvprobe::parseHexNumber(next(i), 4));
        else if (option == "--replace") v.replaceOptions = static_cast<uint16_t>(tvprobe::parseHexNumber(next(i), 4));
        else if (option == "--pause") v.pause = number(next(i));
        else if (option == "--interval") v.pauseKeystrokeInterval = number(next(i));
        else if (option == "--hotkey") v.hotKey = static_cast<tv::TShortCut>(tvprobe::parseHexNumber(next(i), 4));
        else if (option == "--paste") v.clipboardCommand = static_cast<tv::TShortCut>(tvprobe::parseHexNumber(next(i), 4));
        else if (option == "--shift") v.suggestionShortcutShiftState = static_cast<uint8_t>(number(next(i)));
        else if (option == "--shortcut") {
            // --shortcut consumes three values in order: command, hex key and display name.
            const std::string command = next(i);
            const auto key = static_cast<tv::TShortCut>(tvprobe::parseHexNumber(next(i), 4));
            v.fileShortcuts.push_back({command, key, next(i)});
        } else if (option == "--set") {
            // The pair is split at the first "=", so the value may itself contain "=".
            const std::string& pair = next(i);
            const size_t equals = pair.find('=');
            if (equals == std::string::npos) throw UsageError("--set NAME=VALUE");
            options.sets.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        } else if (option == "--suggestion") {
            options.suggestion = next(i);
            if (!isSuggestionAnswer(options.suggestion)) throw UsageError("--suggestion ok|cancel|C,A,S");
        } else if (option == "--cancel") options.cancel = true;
        else throw UsageError("unknown option: " + option);
    }

    tv::MainWindowPreferences runner(hooks, {});
    int shownPage = -1;
    // Queued ahead of the timer from actOnDialog, this records the tab shown on opening; shownPage
    // stays -1 if no preferences dialog is active.
    QTimer::singleShot(0, [&shownPage] {
        if (auto* dialog = qobject_cast<tv::TPreferencesDlg*>(QApplication::activeModalWidget())) {
            shownPage = dialog->PageControl1->currentIndex();
        }
    });
    std::exception_ptr failure;
    actOnDialog(options, failure);
    const tv::PreferencesResult result = runner.ShowPreferences(options.page, settings);
    // A bad --set found while the dialog was open is raised only here, after ShowPreferences has
    // returned.
    if (failure) std::rethrow_exception(failure);

    // Collects the argument of each logged EnableSafeMode call, comma-joined; the 15-character
    // prefix and the closing parenthesis are cut off, so "EnableSafeMode(1)" gives "1".
    std::string safeMode;
    for (const std::string& call : hooks.callLog()) {
        // rfind at position 0 tests only whether the call starts with the prefix.
        if (call.rfind("EnableSafeMode(", 0) != 0) continue;
        if (!safeMode.empty()) safeMode += ",";
        safeMode += call.substr(15, call.size() - 16);
    }
    // Everything goes on one line, with "-" for safemode when no such call was logged.
    out << (result.ok ? "ok" : "cancel") << " page=" << shownPage << " options=" << hex4(v.options)
        << " replace=" << hex4(v.replaceOptions) << " pause=" << v.pause << " interval=" << v.pauseKeystrokeInterval
        << " hotkey=" << hex4(v.hotKey) << " paste=" << hex4(v.clipboardCommand)
        << " shift=" << int(v.suggestionShortcutShiftState) << " safemode=" << (safeMode.empty() ? "-" : safeMode)
        << " shortcuts=" << v.fileShortcuts.size();
    // Each file shortcut adds its quoted command, its shortcut in four hex digits and its quoted
    // display name.
    for (const tv::FileShortcut& item : v.fileShortcuts) {
        out << " " << tvprobe::quotedText(item.command) << " " << hex4(item.shortcut) << " "
            << tvprobe::quotedText(item.displayName);
    }
    out << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("preferences",
                "[--page N] [--options HEX] [--replace HEX] [--pause N] [--interval N] [--hotkey HEX] [--paste HEX] "
                "[--shift N] [--shortcut COMMAND HEX NAME]... [--set NAME=VALUE]... [--suggestion ok|cancel|C,A,S] "
                "[--cancel]",
                preferences);
