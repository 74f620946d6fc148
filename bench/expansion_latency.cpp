// The time a user waits for an expansion, against `xdotool type --delay 0` of the same text into
// the same xterm (running cat into a file, without line editing or echo), 200 and 1,000
// characters. The built tv10 runs with its own settings file (UseClipboard=0, Pause=0); each
// trial types the keyword as a person does and times the trigger Space from its press to the
// last byte in the file, and every trial's bytes are checked whole: a wrong byte fails the trial,
// which is reported and left out of the figures. xdotool is timed before tv10 starts and again
// after it ends, and the ratios use those times: tv10 running makes xdotool itself slower.
//
// When autokey-gtk is installed (by hand; no dependency of ours) AutoKey is a second row, with
// the same texts as phrases, in rounds that alternate with tv10's; it types with XSendEvent, so
// its xterm, and only its, has allowSendEvents. Also timed: xdotool with 200 and 2,000 characters
// while tv10 runs (keys that programs inject at full speed should pass at their own speed), with
// each round's 2,000 characters (three trials) against the same round's just before tv10 starts
// and after it ends, and the CPU time that the host gave other guests meanwhile (on a shared host it can
// outweigh what tv10 costs); and the breakdown of tv10's road from the timestamps it writes to
// the file named in TV10_ROAD_TIMES (bench/RoadTimes.h).
//
// Then the clipboard road (the defaults) into a GTK 3 text view, zenity --text-info --editable:
// a 2,000-character text, from the trigger's press to the trigger typed again after the paste,
// which the player sends once the view's fetch of the text has been answered; the view's whole
// text is checked at the end.
//
// Run on a display of its own: tests/run-under-xvfb.sh build/bench/expansion_latency [ROUNDS [TRIALS]]
#include <QCoreApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "bench/AutoKeyProgram.h"
#include "bench/ByteWatch.h"
#include "bench/RoadTimes.h"
#include "tests/app/TextTargets.h"
#include "tests/app/Tv10Program.h"
#include "tests/platform/UserKeyboard.h"

namespace {

using namespace tv::bench;
using tv::test::UserKeyboard;

constexpr int kShort = 200, kLong = 1000, kInjected = 2000;
constexpr char kErase = '\x7f';   // what xterm sends for BackSpace
constexpr std::chrono::seconds kTrialLimit{10};
constexpr std::chrono::seconds kInjectedLimit{60};
constexpr int kInjectedTrials = 3;   // of 2,000 characters, before, with and after tv10 in each round

std::string textOf(int size) {
    const std::string sentence = "The Quick brown fox, 42 times: jumps over the lazy dog! ";
    std::string text;
    while (text.size() < static_cast<size_t>(size)) text += sentence;
    text.resize(static_cast<size_t>(size));
    return text;
}

std::string keywordOf(int size) { return size == kShort ? "qz" : "qx"; }

// The xterm of the tests, cat into a file, with its bytes watched. allowSendEvents, for a
// program that types with XSendEvent, comes from a resource file of its own (XENVIRONMENT),
// which only that xterm reads.
class Xterm {
public:
    explicit Xterm(bool allowSendEvents) {
        if (allowSendEvents) {
            tv::test::writeFile(resources_.file("XTerm"), "XTerm*allowSendEvents: true\n");
            ::setenv("XENVIRONMENT", resources_.file("XTerm").c_str(), 1);
        }
        target_ = std::make_unique<tv::test::XtermTarget>();
        ::unsetenv("XENVIRONMENT");
        if (target_->up()) watch_ = std::make_unique<ByteWatch>(target_->file());
    }
    bool up() const { return watch_ != nullptr; }
    void focus() { target_->focus(); }
    ByteWatch& bytes() { return *watch_; }

private:
    tv::test::TempDir resources_;
    std::unique_ptr<tv::test::XtermTarget> target_;
    std::unique_ptr<ByteWatch> watch_;
};

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Samples {
    std::vector<double> ms;
    int failed = 0;
    void add(const Samples& more) {
        ms.insert(ms.end(), more.ms.begin(), more.ms.end());
        failed += more.failed;
    }
    double median() const { return medianOf(ms); }
    std::string figure() const {
        if (ms.empty()) return "no trial passed";
        char text[96];
        std::snprintf(text, sizeof text, "%7.1f %7.1f %7.1f", *std::min_element(ms.begin(), ms.end()), median(),
                      *std::max_element(ms.begin(), ms.end()));
        std::string shown = text;
        if (failed) shown += "  (" + std::to_string(failed) + " failed)";
        return shown;
    }
};

// A trial's time, or its failure printed and counted.
void record(Samples& samples, const std::string& what, std::optional<double> time, const std::string& fault) {
    if (time && fault.empty()) {
        samples.ms.push_back(*time);
        return;
    }
    ++samples.failed;
    std::printf("  FAILED %s: %s\n", what.c_str(), fault.empty() ? "too slow" : fault.c_str());
    std::fflush(stdout);
}

// The trial's time, unless it failed.
std::optional<double> xdotoolTrial(Xterm& xterm, int size, Samples& samples, const std::string& what) {
    ByteWatch& bytes = xterm.bytes();
    const off_t before = bytes.size();
    const std::string text = textOf(size);
    const auto started = Clock::now();
    tv::test::runProcess("/usr/bin/xdotool", {"type", "--delay", "0", text}, {{}, {}, {}, {}, 120000});
    const auto last = bytes.waitForSize(before + static_cast<off_t>(text.size()), size == kInjected ? kInjectedLimit : kTrialLimit);
    bytes.waitForQuiet(30);
    std::optional<double> time;
    if (last) time = ms(*last - started);
    const std::string fault = difference(text, bytes.bytesFrom(before));
    record(samples, what, time, fault);
    return fault.empty() ? time : std::nullopt;
}

// The time the host gave this machine's CPUs to other guests (/proc/stat's steal), in seconds
// over all CPUs: where it is high every figure is slower, and those with tv10 running more so.
double stolenSeconds() {
    std::FILE* stat = std::fopen("/proc/stat", "r");
    if (!stat) return 0;
    unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    const int read = std::fscanf(stat, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &user, &nice, &system, &idle, &iowait,
                                 &irq, &softirq, &steal);
    std::fclose(stat);
    return read == 8 ? static_cast<double>(steal) / static_cast<double>(::sysconf(_SC_CLK_TCK)) : 0;
}

// The keyword typed as a person types, then the trigger Space timed from its press to the
// last byte; `after` is what the expander makes of the Space (erases, text, trigger).
std::optional<Clock::time_point> expansionTrial(Xterm& xterm, UserKeyboard& user, const std::string& keyword,
                                                const std::string& after, Samples& samples, const std::string& what,
                                                Clock::time_point& pressed) {
    ByteWatch& bytes = xterm.bytes();
    const off_t before = bytes.size();
    user.type(keyword, 5);
    if (!bytes.waitForSize(before + static_cast<off_t>(keyword.size()), kTrialLimit)) {
        record(samples, what, std::nullopt, "the keyword did not arrive: " + difference(keyword, bytes.bytesFrom(before)));
        return std::nullopt;
    }
    UserKeyboard::sleep(50);
    pressed = Clock::now();
    user.type(" ", 0);
    const auto last = bytes.waitForSize(before + static_cast<off_t>(keyword.size() + after.size()), kTrialLimit);
    bytes.waitForQuiet(50);
    std::optional<double> time;
    if (last) time = ms(*last - pressed);
    const std::string fault = difference(keyword + after, bytes.bytesFrom(before));
    record(samples, what, time, fault);
    UserKeyboard::sleep(50);
    return fault.empty() ? last : std::nullopt;
}

// The 2,000-character trials of the rounds: each round's median with tv10 against the mean of
// the same round's medians before tv10 starts and after it ends, and the steal while they ran.
struct InjectedRounds {
    std::vector<double> ratios;
    double stolen = 0, timed = 0;   // seconds
};

struct Figures {
    std::map<int, Samples> before, after, tv10, autokey, withTv10;
    std::map<int, Breakdown> road;
    InjectedRounds injected;
};

std::string trialName(const char* row, int size, int round, int trial) {
    return std::string(row) + " " + std::to_string(size) + " chars, round " + std::to_string(round + 1) + " trial " +
           std::to_string(trial + 1);
}

// The median of the phase's trials that passed, if any did.
std::optional<double> injectedTrials(Xterm& xterm, Samples& samples, const char* row, int round, InjectedRounds& rounds) {
    const double stolen = stolenSeconds();
    const auto started = Clock::now();
    std::vector<double> times;
    for (int trial = 0; trial < kInjectedTrials; ++trial) {
        if (const auto time = xdotoolTrial(xterm, kInjected, samples, trialName(row, kInjected, round, trial))) times.push_back(*time);
    }
    rounds.stolen += stolenSeconds() - stolen;
    rounds.timed += ms(Clock::now() - started) / 1000;
    return times.empty() ? std::nullopt : std::optional<double>(medianOf(times));
}

void xdotoolRound(Xterm& xterm, std::map<int, Samples>& into, const char* row, int round, int trials) {
    xterm.focus();
    for (int trial = 0; trial < trials; ++trial) {
        for (int size : {kShort, kLong}) xdotoolTrial(xterm, size, into[size], trialName(row, size, round, trial));
    }
}

// The median of the 2,000-character trials while tv10 runs that passed, if any did.
std::optional<double> tv10Round(Xterm& xterm, UserKeyboard& user, RoadTimes& roadTimes, Figures& figures, int round, int trials) {
    tv::test::Tv10Program tv10;
    const std::string failure = tv10.start({{keywordOf(kShort), textOf(kShort)}, {keywordOf(kLong), textOf(kLong)}},
                                           "UseClipboard=0\r\nPause=0\r\n");
    if (!failure.empty()) {
        std::printf("  tv10 round %d: %s\n", round + 1, failure.c_str());
        return std::nullopt;
    }
    xterm.focus();   // tv10's first show took the focus
    auto trial = [&](int size, Samples& samples, const std::string& what, bool counted = true) {
        Clock::time_point pressed;
        roadTimes.takeNew();
        const auto last = expansionTrial(xterm, user, keywordOf(size), std::string(2, kErase) + textOf(size) + " ", samples, what,
                                         pressed);
        const std::vector<RoadStep> steps = roadTimes.takeNew();
        if (last && counted) figures.road[size].add(pressed, *last, steps);
    };
    Samples warmUp;
    trial(kShort, warmUp, "tv10 warm-up", false);
    for (int t = 0; t < trials; ++t) {
        for (int size : {kShort, kLong}) trial(size, figures.tv10[size], trialName("tv10", size, round, t));
    }
    // Keys that another program injects, with tv10 running.
    for (int t = 0; t < trials; ++t) {
        xdotoolTrial(xterm, kShort, figures.withTv10[kShort], trialName("xdotool with tv10", kShort, round, t));
    }
    return injectedTrials(xterm, figures.withTv10[kInjected], "xdotool with tv10", round, figures.injected);
}

void autokeyRound(Xterm& xterm, UserKeyboard& user, Figures& figures, int round, int trials) {
    AutoKeyProgram autokey;
    const std::string failure = autokey.start({{keywordOf(kShort), textOf(kShort)}, {keywordOf(kLong), textOf(kLong)}});
    if (!failure.empty()) {
        std::printf("  AutoKey round %d: %s\n", round + 1, failure.c_str());
        return;
    }
    xterm.focus();
    auto trial = [&](int size, Samples& samples, const std::string& what) {
        Clock::time_point pressed;
        // AutoKey lets the Space through, erases it with the keyword and types it again.
        expansionTrial(xterm, user, keywordOf(size), " " + std::string(3, kErase) + textOf(size) + " ", samples, what, pressed);
    };
    Samples warmUp;
    trial(kShort, warmUp, "AutoKey warm-up");
    for (int t = 0; t < trials; ++t) {
        for (int size : {kShort, kLong}) trial(size, figures.autokey[size], trialName("AutoKey", size, round, t));
    }
}

void printRow(const char* name, const std::map<int, Samples>& row, std::initializer_list<int> sizes = {kShort, kLong}) {
    std::printf("  %-40s", name);
    for (int size : sizes) {
        const auto it = row.find(size);
        std::printf("  %-32s", it == row.end() ? "-" : it->second.figure().c_str());
    }
    std::printf("\n");
}

void printRatio(const char* name, const std::map<int, Samples>& ours, const std::map<int, Samples>& theirs, const char* target) {
    std::printf("  %-40s", name);
    for (int size : {kShort, kLong}) {
        const auto a = ours.find(size), b = theirs.find(size);
        if (a == ours.end() || b == theirs.end() || a->second.ms.empty() || b->second.ms.empty()) {
            std::printf("  %-32s", "-");
        } else {
            std::printf("  %-32.3f", a->second.median() / b->second.median());
        }
    }
    std::printf("%s\n", target);
}

// ---- The clipboard road into the GTK text view

// Every key press the server processes, whoever sends it, as XInput 2 raw events.
class KeyPresses {
public:
    KeyPresses() : display_(XOpenDisplay(nullptr)) {
        int event = 0, error = 0, major = 2, minor = 2;
        XQueryExtension(display_, "XInputExtension", &opcode_, &event, &error);
        XIQueryVersion(display_, &major, &minor);
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawKeyPress);
        XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
        XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
        XSync(display_, False);
    }
    ~KeyPresses() { XCloseDisplay(display_); }
    KeyCode keycode(KeySym keysym) { return XKeysymToKeycode(display_, keysym); }
    void forget() {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }
    // The time a press of `last` came after one of `after`, or none within 10 s.
    bool waitForPressAfter(KeyCode after, KeyCode last, Clock::time_point& at) {
        const auto until = Clock::now() + std::chrono::seconds(10);
        bool seen = false;
        while (Clock::now() < until) {
            if (!XPending(display_)) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != GenericEvent || event.xcookie.extension != opcode_ || !XGetEventData(display_, &event.xcookie)) continue;
            const int keycode = static_cast<const XIRawEvent*>(event.xcookie.data)->detail;
            XFreeEventData(display_, &event.xcookie);
            if (keycode == after) seen = true;
            if (seen && keycode == last) {
                at = Clock::now();
                return true;
            }
        }
        return false;
    }

private:
    Display* display_;
    int opcode_ = 0;
};

std::string longExpansion() {
    const std::string sentence = "A pasted line of the clipboard road, 2,000 characters long. ";
    std::string text;
    while (text.size() < 2000) text += sentence;
    text.resize(2000);
    return text;
}

// Returns 0, or 1 when the view did not get the texts whole.
int clipboardIntoGtk(tv::test::UserKeyboard& user) {
    using namespace tv::test;
    constexpr int kPastes = 10;
    ZenityTarget view(ZenityTarget::Box::Text);
    if (!view.up()) {
        std::fprintf(stderr, "no zenity text view\n");
        return 1;
    }
    Tv10Program tv10;
    const std::string failure = tv10.start({{"qz", longExpansion()}}, "");
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    view.focus();
    view.mark();
    KeyPresses presses;
    const KeyCode insert = presses.keycode(XK_Insert), space = presses.keycode(XK_space);
    Samples samples;
    for (int paste = 0; paste < kPastes; ++paste) {
        user.type("qz", 5);
        UserKeyboard::sleep(100);
        presses.forget();
        const auto pressed = Clock::now();
        user.type(" ", 0);
        Clock::time_point typed;
        if (!presses.waitForPressAfter(insert, space, typed)) {
            std::fprintf(stderr, "paste %d: the trigger did not follow the paste\n", paste);
            return 1;
        }
        samples.ms.push_back(ms(typed - pressed));
        UserKeyboard::sleep(300);
    }
    std::string expected;
    for (int paste = 0; paste < kPastes; ++paste) expected += longExpansion() + " ";
    const bool whole = waitUntil([&] { return view.received() == expected; }, 10000, 500);
    std::printf("\n2,000 characters pasted into zenity's GTK text view, %d pastes, min / median / max ms\n", kPastes);
    std::printf("  tv10, trigger press to the trigger after the pasted text: %s%s\n", samples.figure().c_str(),
                whole ? "" : "  (the view's text differs!)");
    return whole ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int trials = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    Xterm xterm(false);
    UserKeyboard user;
    if (!xterm.up() || !user.ok()) {
        std::fprintf(stderr, "no xterm or no keyboard on the display\n");
        return 1;
    }
    const bool withAutoKey = AutoKeyProgram::installed();
    std::unique_ptr<Xterm> sendEventsXterm;
    if (withAutoKey) {
        sendEventsXterm = std::make_unique<Xterm>(true);
        if (!sendEventsXterm->up()) {
            std::fprintf(stderr, "no second xterm for AutoKey\n");
            return 1;
        }
    }
    tv::test::TempDir scratch;
    RoadTimes roadTimes(scratch.file("road-times"));
    ::setenv("TV10_ROAD_TIMES", roadTimes.path().c_str(), 1);   // tv10 inherits it

    Figures figures;
    std::printf("%d rounds of %d trials; failures as they happen:\n", rounds, trials);
    std::fflush(stdout);
    for (int round = 0; round < rounds; ++round) {
        xdotoolRound(xterm, figures.before, "xdotool before tv10", round, trials);
        const auto before = injectedTrials(xterm, figures.before[kInjected], "xdotool before tv10", round, figures.injected);
        const auto withTv10 = tv10Round(xterm, user, roadTimes, figures, round, trials);
        xdotoolRound(xterm, figures.after, "xdotool after tv10", round, trials);
        const auto after = injectedTrials(xterm, figures.after[kInjected], "xdotool after tv10", round, figures.injected);
        std::vector<double> without;
        for (const auto& time : {before, after}) {
            if (time) without.push_back(*time);
        }
        if (withTv10 && !without.empty()) {
            const double mean = std::accumulate(without.begin(), without.end(), 0.0) / static_cast<double>(without.size());
            figures.injected.ratios.push_back(*withTv10 / mean);
        }
        if (withAutoKey) autokeyRound(*sendEventsXterm, user, figures, round, trials);
    }
    std::map<int, Samples> without;
    for (const auto* row : {&figures.before, &figures.after}) {
        for (const auto& [size, samples] : *row) without[size].add(samples);
    }

    std::printf("\nInto xterm, min / median / max ms%s\n", withAutoKey ? "" : " (no autokey-gtk installed: no AutoKey row)");
    std::printf("  %-40s  %-32s  %-32s\n", "", "200 characters", "1,000 characters");
    printRow("xdotool type, before tv10 starts", figures.before);
    printRow("xdotool type, after tv10 ends", figures.after);
    printRow("xdotool type, without tv10 (both)", without);
    printRow("tv10, trigger press to last byte", figures.tv10);
    if (withAutoKey) {
        const std::string name = "AutoKey " + AutoKeyProgram::version() + ", press to last byte";
        printRow(name.c_str(), figures.autokey);
    }
    printRatio("ratio tv10 / xdotool without tv10", figures.tv10, without, "  (target at 200: 0.15 or less)");
    if (withAutoKey) {
        printRatio("ratio AutoKey / xdotool without", figures.autokey, without, "");
        printRatio("ratio tv10 / AutoKey", figures.tv10, figures.autokey, "  (target: below 1)");
    }

    std::printf("\nInjected typing, xdotool type --delay 0, min / median / max ms\n");
    std::printf("  %-40s  %-32s  %-32s\n", "", "200 characters", "2,000 characters");
    printRow("without tv10", without, {kShort, kInjected});
    printRow("while tv10 runs", figures.withTv10, {kShort, kInjected});
    if (!without[kInjected].ms.empty() && !figures.withTv10[kInjected].ms.empty()) {
        std::printf("  ratio at 2,000 characters: %.2f (target 1.2 or less)\n",
                    figures.withTv10[kInjected].median() / without[kInjected].median());
    }
    if (!figures.injected.ratios.empty()) {
        std::printf("  median of the rounds' ratios, each against the same round's trials without tv10: %.2f\n",
                    medianOf(figures.injected.ratios));
    }
    std::printf("  CPU time the host gave to other guests during the 2,000-character trials: %.1f s in %.1f s\n",
                figures.injected.stolen, figures.injected.timed);

    for (int size : {kShort, kLong}) {
        std::printf("\n");
        figures.road[size].print(size == kShort ? "tv10's road, 200 characters" : "tv10's road, 1,000 characters");
    }
    return clipboardIntoGtk(user);
}
