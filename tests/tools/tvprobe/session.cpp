// session --dict FILE [--entry KEYWORD TEXT SHORTCUT]... [--ini KEY=VALUE]... [--answers FILE]
//         [--boxes] KEY...: the real main window offscreen on the simulated keyboard layer, fake
// desktop and clock, a memory clipboard and the en_US locale, in a fresh configuration folder
// (PAGES.CFG names FILE; [Preferences] Pause=0, UseClipboard=0 and each KEY=VALUE). With entries,
// FILE is written with them first (SHORTCUT a key name or "-"). A simulated target has the focus;
// each KEY is pressed and released there, then the program runs until idle. Whenever the input box
// or the review window waits, the next answer line (C-escaped) is carried out:
//   input box:     next [TEXT] | pick I... | date YYYY-MM-DD L|S | back | restart | cancel |
//                  preview [TEXT] | save PATH | restore PATH
//   review window: typeit | esc | cancel | restart | saveexit PATH | caret N
//   both:          insert TEXT (Type It on TEXT in the main window)
// Message boxes take their default button, the abort and restart questions Yes; with --boxes each
// is printed as "box: TEXT". The last line is the target's text.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/MainWindowTyping.h"
#include "app/MainWindowSession.h"
#include "app/TMainForm.h"
#include "engine/TypingDriver.h"
#include "input/InputBoxView.h"
#include "input/TDateEdit.h"
#include "input/TInputFieldForm.h"
#include "input/TPickList.h"
#include "input/TInputMemoDlg.h"
#include "input/TPreviewDlg.h"
#include "platform/Clipboard.h"
#include "platform/DialogPresenter.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/InstalledService.h"
#include "platform/MemoryClipboard.h"
#include "platform/Registry.h"
#include "platform/ScriptedFileDialogs.h"
#include "platform/SimHookBackend.h"
#include "platform/SimWorld.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/Exceptions.h"
#include "store/core/KeyboardLayout.h"
#include "store/core/PathUtils.h"
#include "store/core/SafeWrite.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "store/ui/MemoText.h"
#include "tests/tools/tvprobe/EntryProbe.h"
#include "tests/tools/tvprobe/KeyArgument.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

// Id of the simulated window that receives the typing: it is added to the world with the focus
// before the main window starts, and its text is the command's last output line.
constexpr tv::WindowId kTarget = 100;
// Wall-clock budget for one runUntilIdle call; the deadline is set again at each call, so the
// startup run and the key run each get the full 20 seconds.
constexpr auto kIdleLimit = std::chrono::seconds(20);

// One --entry option; shortcut stays 0 when the argument was "-".
struct SessionEntry {
    std::string keyword, text;
    tv::TShortCut shortcut = 0;
};

// Everything the command line names; keys holds the arguments left after the options, still
// unparsed.
struct SessionArgs {
    std::string dictionary;
    std::vector<SessionEntry> entries;
    std::vector<std::string> ini;
    std::string answers;
    bool boxes = false;
    std::vector<std::string> keys;
};

// Options are read only while an argument starts with "--"; the first one that does not ends them,
// and it and the rest become KEY arguments, so a key can never start with "--". Example: "--dict
// d.tv --boxes F1 F2" gives dictionary d.tv, boxes true and keys F1, F2.
SessionArgs parseArgs(const Args& args) {
    SessionArgs parsed;
    size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& a = args[i];
        if (a == "--dict") {
            needArguments(args, i, 1);
            parsed.dictionary = args[++i];
        } else if (a == "--entry") {
            needArguments(args, i, 3);
            // Keyword and text take the escapes of text arguments; the shortcut starts at 0 and is
            // set only for a real key name.
            SessionEntry entry{parseText(args[i + 1]), parseText(args[i + 2]), 0};
            if (args[i + 3] != "-") entry.shortcut = parseKeyName(args[i + 3]);
            parsed.entries.push_back(entry);
            // Together with the loop's ++i this skips the option's three values.
            i += 3;
        } else if (a == "--ini") {
            needArguments(args, i, 1);
            if (args[i + 1].find('=') == std::string::npos) throw UsageError("--ini takes KEY=VALUE");
            parsed.ini.push_back(args[++i]);
        } else if (a == "--answers") {
            needArguments(args, i, 1);
            parsed.answers = args[++i];
        } else if (a == "--boxes") {
            parsed.boxes = true;
        } else {
            throw UsageError("unknown option " + a);
        }
    }
    // --dict is required even with entries, because the entries are written into that file.
    if (parsed.dictionary.empty()) throw UsageError("--dict FILE expected");
    parsed.keys.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return parsed;
}

// Builds a fresh list from the entries and replaces the file with it; the list refusing an entry
// (Add below 0) ends the command before anything is written.
void writeDictionary(const std::string& path, const std::vector<SessionEntry>& entries) {
    tv::TDictionaryList list;
    for (const SessionEntry& e : entries) {
        auto item = std::make_unique<tv::TDictionaryItem>();
        item->SetKeyword(e.keyword);
        item->SetText(e.text);
        item->SetShortCut(e.shortcut);
        if (list.Add(item) < 0) throw UsageError("the list refuses the entry " + escapedText(e.keyword));
    }
    tv::writeFileSafely(path, [&](tv::Stream& stream) { list.SaveToStream(stream); });
}

// Binary mode, so the CR LF line ends are written exactly as given.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) throw tv::Exception("cannot write " + path);
}

// No --answers means no lines, so the first wait already fails. A trailing CR is dropped so CR LF
// files work, and each line is then unescaped; blank lines stay and count as answers.
std::vector<std::string> readAnswers(const std::string& path) {
    std::vector<std::string> lines;
    if (path.empty()) return lines;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw tv::Exception("cannot read " + path);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(parseText(line));
    }
    return lines;
}

// The answer lines and the first failure; a failure ends the run.
struct Script {
    std::vector<std::string> lines;
    // Index of the next unread line; after the run, lines from here on are reported as left over.
    size_t next = 0;
    std::string failure;

    // Hands out the next line and advances; when none is left it records the failure, naming what
    // was waiting, and returns nothing, so the caller does nothing and the next tick stops the
    // run.
    std::optional<std::string> take(const char* waiting) {
        if (next < lines.size()) return lines[next++];
        fail(std::string("no answer line left for the ") + waiting);
        return std::nullopt;
    }
    // Keeps only the first reason: later failures are usually consequences of it.
    void fail(const std::string& why) {
        if (failure.empty()) failure = why;
    }
};

// Splits at the first blank only, and tells a missing value from an empty one: "next" gives no
// value, "next " gives an empty value, and "pick 0 2" gives "pick" and "0 2".
std::pair<std::string, std::optional<std::string>> splitLine(const std::string& line) {
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) return {line, std::nullopt};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

// Answers every dialog at once instead of showing it, optionally printing its text first.
class ProbePresenter : public tv::DialogPresenter {
public:
    ProbePresenter(std::ostream& out, bool print) : out_(out), print_(print) {}
    tv::DialogAnswer present(const tv::DialogRequest& request) override {
        // The text is converted to CP-1252 bytes before escaping, like every other text the probe
        // prints.
        if (print_) out_ << "box: " << escapedText(tv::toCp1252(request.text)) << "\n";
        tv::DialogAnswer answer;
        // An input dialog is answered OK with the answer's text left as constructed.
        if (request.kind == tv::DialogRequest::Kind::Input) {
            answer.result = tv::mrOk;
            return answer;
        }
        // The two questions are recognised by how their text begins; any other box gets the result
        // of its default button.
        const bool question = request.text.startsWith(QStringLiteral("Abort input")) ||
                              request.text.startsWith(QStringLiteral("Undo all modifications"));
        answer.result = question ? tv::mrYes : tv::ModalResultOf(request.defaultButton);
        return answer;
    }

private:
    std::ostream& out_;
    bool print_;
};

// Runs the program's events until nothing is left to do, answering what waits.
class Driver {
public:
    // Keeps references only; form, script and dialogs must outlive the driver.
    Driver(tv::TMainForm& form, Script& script, tv::ScriptedFileDialogs& dialogs)
        : form_(form), script_(script), dialogs_(dialogs) {}

    // A 1 ms timer calls tick, and every tick that did work resets the idle count; the loop ends
    // after 20 idle ticks in a row or at the first failure. processEvents runs for at most 5 ms
    // per pass, so the timer keeps firing even inside waits the program runs itself.
    void runUntilIdle() {
        until_ = std::chrono::steady_clock::now() + kIdleLimit;
        int idleRounds = 0;
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&] { idleRounds = tick() ? 0 : idleRounds + 1; });
        timer.start();
        while (idleRounds < 20 && script_.failure.empty()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        timer.stop();
    }

private:
    // One step of work; false when there was none.
    bool tick() {
        // The deadline is checked first, so a run that never settles turns into a failure handled
        // just below.
        if (std::chrono::steady_clock::now() > until_) script_.fail("not idle within 20 s");
        if (!script_.failure.empty()) {
            // Every wait ends and nothing more is typed.
            form_.Session().SetQuitting();
            return false;
        }
        // A posted step has not run yet: report work so the idle count does not run out under it.
        if (pending_) return true;
        // Preview dialogs are closed with OK without using an answer line; the "preview" answer
        // only opens one.
        if (auto* preview = qobject_cast<tv::TPreviewDlg*>(QApplication::activeModalWidget())) {
            preview->OKBtn->click();
            return true;
        }
        // A waiting box always counts as work, even when no line is left, so the failure branch is
        // reached on the next tick.
        if (tv::TInputFieldForm* box = waitingBox()) {
            if (const auto line = script_.take("input box")) answerBox(*box, *line);
            return true;
        }
        // The form's timer is manual, so the driver fires it itself; while an injection is pending
        // it first sleeps 1 ms to give it time.
        if (form_.Typing().Timer1Enabled()) {
            if (form_.Typing().InjectionPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            form_.Timer1Timer();
            return true;
        }
        // An injection still in flight without the timer running still counts as busy.
        if (form_.Typing().InjectionPending()) return true;
        tv::TInputMemoDlg* review = tv::InputMemoDlg;
        // The review window takes a line only when it is visible, enabled and not walking;
        // otherwise nothing is waiting and the tick is idle.
        if (!review || !review->isVisible() || !review->isEnabled() || review->Walking()) return false;
        if (const auto line = script_.take("review window")) answerReview(*review, *line);
        return true;
    }

    // The session's input box while it waits for a command.
    static tv::TInputFieldForm* waitingBox() {
        // Only a visible box whose command is still icNone is waiting; once a button has set a
        // command, it is no longer asked again.
        if (!tv::InputMemoDlg) return nullptr;
        tv::InputBoxView* view = tv::InputMemoDlg->BoxView();
        auto* box = view ? qobject_cast<tv::TInputFieldForm*>(view->BoxWindow()) : nullptr;
        return box && box->isVisible() && box->Command() == tv::icNone ? box : nullptr;
    }

    // Clicked once this tick has returned: a walk it starts waits in loops of its own, where the
    // driver's timer must fire again.
    void press(QAbstractButton* button, const std::string& line) {
        // A disabled button records a failure instead of being clicked, and nothing is posted.
        if (!button->isEnabled()) return script_.fail("disabled: " + escapedText(line));
        // The guarded pointer skips the click if the button was destroyed before the posted step
        // runs.
        later([b = QPointer<QAbstractButton>(button)] {
            if (b) b->click();
        });
    }

    // Runs step from the event loop; until then the driver counts as busy.
    void later(std::function<void()> step) {
        // pending_ stays true until the zero-delay step runs, so tick neither answers twice nor
        // counts the gap as idle.
        pending_ = true;
        QTimer::singleShot(0, qApp, [this, step = std::move(step)] {
            pending_ = false;
            step();
        });
    }

    // Posts Type It in the main window on the given text, with Type It switched on first so the
    // click is not ignored by a disabled state.
    void insert(const std::string& text) {
        later([this, text] {
            form_.Transfers().SetTextToType(text);
            form_.Transfers().SetTypeItEnabled(true);
            form_.TypeItBtnClick();
        });
    }

    void answerBox(tv::TInputFieldForm& box, const std::string& line) {
        const auto [word, value] = splitLine(line);
        // The current page decides which answers the box accepts; any mismatch falls through to
        // the failure at the end.
        const int page = box.Notebook1->currentIndex();
        const bool freeForm = page == tv::TInputFieldForm::pgFreeForm;
        // back, restart and cancel are accepted on any page, but only without a value.
        if ((word == "back" || word == "restart" || word == "cancel") && !value) {
            return press(word == "back" ? box.BackBtn : word == "restart" ? box.RestartBtn : box.CancelBtn, line);
        }
        // Without text, next and preview work on any page; text is allowed only on the free-form
        // page, where it replaces Memo1's text before the press.
        if ((word == "next" || word == "preview") && (!value || freeForm)) {
            if (value) tv::MemoText(box.Memo1).setText(*value);
            return press(word == "next" ? box.NextBtn : box.PreviewBtn, line);
        }
        if (word == "pick" && value && page == tv::TInputFieldForm::pgPickList) {
            // Rows named by their index are selected and all others deselected; duplicate indexes
            // are harmless, and an index outside 0..count-1 is rejected by parseDecimal. Example:
            // "pick 0 2" on three rows selects rows 0 and 2 and clears row 1, then updates the
            // status before Next.
            std::vector<bool> chosen(static_cast<size_t>(box.PickList1->count()), false);
            for (const std::string& index : splitFields(*value, ' ')) {
                if (index.empty()) continue;
                chosen.at(static_cast<size_t>(parseDecimal(index, 0, box.PickList1->count() - 1))) = true;
            }
            for (int row = 0; row < box.PickList1->count(); ++row) box.PickList1->item(row)->setSelected(chosen[row]);
            box.UpdatePickListStatus();
            return press(box.NextBtn, line);
        }
        // The day must be a valid yyyy-MM-dd date and the style L (long) or S (short); anything
        // else falls through to the failure.
        if (word == "date" && value && page == tv::TInputFieldForm::pgDate) {
            const auto [day, style] = splitLine(*value);
            const QDate date = QDate::fromString(QString::fromStdString(day), QStringLiteral("yyyy-MM-dd"));
            if (date.isValid() && style && (*style == "L" || *style == "S")) {
                box.DateEdit->SetDate(date);
                (*style == "L" ? box.LongDateOpt : box.ShortDateOpt)->setChecked(true);
                return press(box.NextBtn, line);
            }
        }
        // The scripted file dialog is primed with the path before the press, so the dialog that
        // the button opens returns it.
        if ((word == "save" || word == "restore") && value) {
            dialogs_.choose(QFile::decodeName(QByteArray::fromStdString(*value)));
            return press(word == "save" ? box.SaveSessionBtn : box.RestoreSessionBtn, line);
        }
        if (word == "insert" && value) return insert(*value);
        script_.fail("the input box cannot take: " + escapedText(line));
    }

    void answerReview(tv::TInputMemoDlg& review, const std::string& line) {
        const auto [word, value] = splitLine(line);
        // This local press shadows the member and carries the answer line for its failure message.
        auto press = [&](QAbstractButton* button) { this->press(button, line); };
        if (word == "typeit" && !value) return press(review.OKBtn);
        if (word == "cancel" && !value) return press(review.CancelBtn);
        if (word == "restart" && !value) {
            // The restart posts the click that starts the walk again: until it has come, the
            // review window only looks ready.
            if (!review.RestartBtn->isEnabled()) return script_.fail("disabled: " + escapedText(line));
            // After the click, pending_ is held until a queued call runs; that call is queued
            // behind the click the restart posts, so the driver stays busy until that click has
            // arrived.
            return later([this, b = QPointer<QAbstractButton>(review.RestartBtn)] {
                if (!b) return;
                b->click();
                pending_ = true;
                QMetaObject::invokeMethod(qApp, [this] { pending_ = false; }, Qt::QueuedConnection);
            });
        }
        if (word == "esc" && !value) {
            // Escape is sent straight to the memo, synchronously, instead of being posted.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(review.Memo1, &key);
            return;
        }
        if (word == "saveexit" && value) {
            dialogs_.choose(QFile::decodeName(QByteArray::fromStdString(*value)));
            return press(review.Button1);
        }
        // Puts the caret at the byte offset with an empty selection; offsets above kMaxTypedBytes
        // * 64 are rejected.
        if (word == "caret" && value) {
            const int64_t at = parseDecimal(*value, 0, tv::TInputMemoDlg::kMaxTypedBytes * 64);
            tv::MemoText(review.Memo1).setSelection(static_cast<size_t>(at), 0);
            return;
        }
        if (word == "insert" && value) return insert(*value);
        script_.fail("the review window cannot take: " + escapedText(line));
    }

    tv::TMainForm& form_;
    Script& script_;
    tv::ScriptedFileDialogs& dialogs_;
    std::chrono::steady_clock::time_point until_;
    // True while a step posted by later has not run yet.
    bool pending_ = false;
};

// Key names and options are parsed before anything is written, so a bad argument leaves the
// dictionary file untouched.
int sessionCommand(const Args& args, std::ostream& out) {
    const SessionArgs parsed = parseArgs(args);
    std::vector<tv::TShortCut> keys;
    for (const std::string& key : parsed.keys) keys.push_back(parseKeyArgument(key));
    if (!parsed.entries.empty()) writeDictionary(parsed.dictionary, parsed.entries);
    Script script;
    script.lines = readAnswers(parsed.answers);

    // The platform has to be chosen before the QApplication below is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "tvprobe";
    char* argv[] = {name, nullptr};
    // Only the program's own output: the platform's notes would mix with it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    // Makes the default locale en_US for everything created from here on, including the main
    // window.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The configuration folder is deleted when this object goes out of scope, after the form has
    // been destroyed.
    QTemporaryDir folder;
    if (!folder.isValid()) throw tv::Exception("cannot create a temporary folder");
    const std::string config = QFile::encodeName(folder.path()).toStdString() + "/";
    // PAGES.CFG holds the dictionary's absolute path, so a relative --dict is resolved against the
    // probe's working directory.
    writeText(config + "PAGES.CFG",
              QFile::encodeName(QFileInfo(QFile::decodeName(parsed.dictionary.c_str())).absoluteFilePath())
                      .toStdString() +
                  "\r\n");
    // The fixed preferences come first, and each --ini line is appended after them.
    std::string preferences = "[Preferences]\r\nPause=0\r\nUseClipboard=0\r\n";
    for (const std::string& line : parsed.ini) preferences += line + "\r\n";
    writeText(config + "Tavelkrn.ini", preferences);

    // The fakes are declared before the form's block, so they are destroyed after it and outlive
    // every use the form makes of them.
    tv::SimWorld world;
    tv::FakeClock clock;
    tv::SimHookBackend hooks{world, clock};
    tv::FakeDesktop desktop{world};
    tv::InstalledService<tv::HookLibrary> installedHooks{hooks};
    tv::InstalledService<tv::Desktop> installedDesktop{desktop};
    auto clipboard = std::make_shared<tv::MemoryClipboard>();
    // The memory clipboard stays current until the form has gone, then it is cleared again.
    tv::setCurrentClipboard(clipboard);
    tv::ScriptedFileDialogs dialogs;
    tv::InstalledService<tv::FileDialogs> installedDialogs{dialogs};
    ProbePresenter presenter(out, parsed.boxes);
    tv::InstalledService<tv::DialogPresenter> installedPresenter{presenter};
    tv::Registry registry(config + "registry.ini");
    // The target belongs to process 4242, is 800 by 600 and starts with an empty text.
    world.addWindow(tv::SimWindow(kTarget, "", 4242, tv::WindowRect{0, 0, 800, 600}));
    world.setFocus(kTarget);

    std::string typed;
    {
        tv::TMainFormServices services;
        services.hooks = &hooks;
        services.desktop = &desktop;
        services.clock = &clock;
        // The probe's own folder: its INIT.CFG names the build's Tcl library.
        services.programDir = tv::GetProgramDir();
        services.defaultConfigDir = config;
        services.arguments = {"/CFG=" + config};
        services.fileDialogs = &dialogs;
        services.registry = &registry;
        tv::TMainForm form(std::move(services));
        // Switched to the manual timer before Start, so the driver's tick is what fires it.
        form.Typing().SetManualTimer(true);
        if (form.Start() != 0) throw tv::Exception("the main window did not start");
        form.ShowAtStart();
        Driver driver(form, script, dialogs);
        // The first run lets startup settle and answers anything it waits for before any key is
        // pressed.
        driver.runUntilIdle();
        // Each key is pressed and released through the simulated hooks; their effects run in the
        // second runUntilIdle.
        for (tv::TShortCut key : keys) hooks.typeKey(key);
        driver.runUntilIdle();
        // Unused answer lines fail the run, but only when nothing failed earlier, so the first
        // reason stays.
        if (script.failure.empty() && script.next < script.lines.size()) {
            script.fail(std::to_string(script.lines.size() - script.next) + " answer lines left over");
        }
        // Read while the form still exists, before the block destroys it.
        typed = world.windowText(kTarget);
    }
    tv::setCurrentClipboard(nullptr);
    // On failure the target's text is not printed.
    if (!script.failure.empty()) throw tv::Exception(script.failure);
    out << escapedText(typed) << "\n";
    return 0;
}

} // namespace

// Registers the command under "session" with its usage text.
TVPROBE_COMMAND("session",
                "--dict FILE [--entry KEYWORD TEXT SHORTCUT]... [--ini KEY=VALUE]... [--answers FILE] [--boxes] KEY...",
                sessionCommand);

} // namespace tvprobe
