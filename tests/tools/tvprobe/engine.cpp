// engine --dict FILE [--clipboard on|off] KEY...: a fresh auto-replace engine over the dictionary,
// with the default settings and the US layout, fed the keys one by one as the keyboard layer
// does. Per key "KEY -> R" (the decide result); after a replacement "text: HEX" with the
// key-code text that would be typed.
#include <ostream>

#include <QLocale>

#include "engine/AssembleTransfer.h"
#include "engine/AutoReplaceEngine.h"
#include "engine/EngineRequests.h"
#include "engine/KeyCodeText.h"
#include "engine/MacroTagConverter.h"
#include "engine/OptionBits.h"
#include "platform/KeyCharacters.h"
#include "platform/MemoryClipboard.h"
#include "platform/SystemClock.h"
#include "store/core/Cp1252.h"
#include "store/core/Exceptions.h"
#include "store/core/Stream.h"
#include "store/ui/ClipboardText.h"
#include "tests/engine/EngineFakes.h"
#include "tests/tools/tvprobe/KeyArgument.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

// Passed to DictionaryShortcutTable as the hot key of the probe's shortcut table.
constexpr tv::TShortCut kHotKey = 0x79;            // F10
// Converted with ShortcutToKeyCode into the TransferRequest that act builds for every replacement.
constexpr tv::TShortCut kClipboardCommand = 0x202D;   // Shift+Ins

// useClipboard starts true, so the clipboard path is on unless "--clipboard off" is given.
struct EngineArgs {
    std::string dictionary;
    bool useClipboard = true;
    std::vector<std::string> keys;
};

// Options are read from the front until the first argument that is not "--dict" or "--clipboard"
// followed by a value; that argument and everything after it become keys. A repeated option keeps
// its last value. Example: "--dict a.tdl --clipboard off a b" gives dictionary a.tdl, useClipboard
// false and keys a and b; a trailing "--dict" with no value is taken as a key.
EngineArgs parseArgs(const Args& args) {
    EngineArgs parsed;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--dict" && i + 1 < args.size()) {
            parsed.dictionary = args[++i];
        } else if (args[i] == "--clipboard" && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (value != "on" && value != "off") throw UsageError("--clipboard takes on or off");
            parsed.useClipboard = value == "on";
        } else {
            break;
        }
    }
    // A dictionary is required even when no keys follow.
    if (parsed.dictionary.empty()) throw UsageError("--dict FILE expected");
    parsed.keys.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return parsed;
}

class EngineProbe {
public:
    // The dictionary is loaded before the shortcut table is built over it. The requests object
    // needs that table, and the engine needs the requests, so these are created here in that order
    // rather than in the initializer list. The engine is then initialised with the US layout and
    // given the default options before any key is pressed.
    EngineProbe(const std::string& path, bool useClipboard)
        : useClipboard_(useClipboard), keyCharacters_(tv::usKeyboardLayout()),
          converter_(tv::MacroTagContext{clock_, QLocale(QLocale::English, QLocale::UnitedStates), &tv::usKeyboardLayout()}) {
        tv::FileStream file(path, tv::FileStream::Mode::Read);
        dictionary_.LoadFromStream(file);
        shortcuts_ = std::make_unique<tv::test::DictionaryShortcutTable>(dictionary_, kHotKey);
        requests_ = std::make_unique<tv::EngineRequests>(dictionary_, window_, *shortcuts_, clipboard_);
        requests_->SetSuggestionWindow(&suggestions_);
        engine_ = std::make_unique<tv::AutoReplaceEngine>(*requests_, hintBox_, suggestions_);
        engine_->AutoReplaceInit(tv::usKeyboardLayout());
        engine_->AutoReplaceSetOptions(tv::ropt::Defaults);
    }

    // Splits the shortcut into a virtual key and its Shift, Ctrl and Alt flags. A decide result of
    // 1 goes to act. Any other result types the key's character, if the layout has one, and shows
    // the hint. Posted requests run after either path, so work queued while handling one key is
    // finished before the next key.
    void press(const std::string& name, tv::TShortCut key, std::ostream& out) {
        const uint8_t virtualKey = tv::ShortcutKey(key);
        const int decide = engine_->AutoReplaceKeyDown(virtualKey, (key & tv::scShift) != 0, (key & tv::scCtrl) != 0,
                                                       (key & tv::scAlt) != 0);
        out << name << " -> " << decide << "\n";
        if (decide == 1) {
            act(out);
        } else {
            // A negative value means the key gives no character under these modifiers; then
            // nothing is typed, but the hint is still shown.
            const int c = keyCharacters_.characterOf(virtualKey, key & tv::scModifiers);
            if (c >= 0) engine_->AutoReplaceCharTyped(static_cast<uint8_t>(c));
            engine_->AutoReplaceShowHint();
        }
        requests_->RunPostedRequests();
    }

private:
    // Only a GetText result of 2 leads to a transfer; any other result returns with no output and
    // without AutoReplaceTransferDone. The lead character is read into the request before
    // ClearLeadChar. Clipboard text is placed on the memory clipboard before the "text:" line is
    // printed, and a transfer that types nothing prints no line at all.
    void act(std::ostream& out) {
        std::string text;
        if (engine_->AutoReplaceGetText(text) != 2) return;
        const tv::TransferRequest request{text, requests_->LeadChar(), useClipboard_,
                                          tv::ShortcutToKeyCode(kClipboardCommand), true};
        const tv::AssembledTransfer transfer =
            tv::AssembleTransfer(request, requests_->PrefixStream(), requests_->SuffixStream(), converter_, *engine_);
        requests_->ClearLeadChar();
        if (transfer.clipboardText) tv::StreamToClipboard(tv::MemoryStream(*transfer.clipboardText), clipboard_);
        if (!transfer.typesNothing) out << "text: " << hexBytes(transfer.keyCodeText) << "\n";
        engine_->AutoReplaceTransferDone();
    }

    bool useClipboard_;
    tv::KeyCharacters keyCharacters_;
    // clock_ must be declared before converter_, because members are initialised in declaration
    // order and converter_'s initializer uses clock_.
    tv::SystemClock clock_;
    tv::MacroTagConverter converter_;
    tv::TDictionaryList dictionary_;
    tv::test::RecordingWindowSide window_;
    tv::MemoryClipboard clipboard_;
    tv::test::HeadlessHintBox hintBox_;
    tv::test::FakeSuggestionWindow suggestions_;
    // These three are declared last, so they are destroyed first, before the dictionary, clipboard
    // and fakes they were built over.
    std::unique_ptr<tv::test::DictionaryShortcutTable> shortcuts_;
    std::unique_ptr<tv::EngineRequests> requests_;
    std::unique_ptr<tv::AutoReplaceEngine> engine_;
};

// Every key argument is converted before the probe loads the dictionary and before any line is
// printed. parsed.keys[i] supplies the printed name and keys[i] the shortcut pressed for the same
// index.
int engineCommand(const Args& args, std::ostream& out) {
    const EngineArgs parsed = parseArgs(args);
    std::vector<tv::TShortCut> keys;
    for (const std::string& key : parsed.keys) keys.push_back(parseKeyArgument(key));
    EngineProbe probe(parsed.dictionary, parsed.useClipboard);
    for (size_t i = 0; i < keys.size(); ++i) probe.press(parsed.keys[i], keys[i], out);
    return 0;
}

TVPROBE_COMMAND("engine", "--dict FILE [--clipboard on|off] KEY...", engineCommand);

} // namespace
} // namespace tvprobe
