/*
 * Builds and keeps the auto-replace engine for the main window. The request object and the
 * macro-tag converter come with the constructor, while the suggestion window, hint box, engine and
 * its key-router adapter are made only on first need, once the settings have been read. Option and
 * dictionary changes pass through here to the engine, and the suggestion window's visibility
 * follows both the replace options and an enabled flag kept here. It is also the host the hint box
 * and suggestion window ask for the application's state and settings, mostly by forwarding to
 * TMainForm.
 */
#include "app/MainWindowEngine.h"

#include <QLocale>
#include <QPushButton>

#include "app/MainWindowActivation.h"
#include "app/MainWindowPreferencesHost.h"
#include "app/MainWindowShortcutKeys.h"
#include "app/MainWindowTyping.h"
#include "app/TAssistantForm.h"
#include "app/TMainForm.h"
#include "app/TTv5HintBox.h"
#include "engine/AutoReplaceEngine.h"
#include "engine/EngineRequests.h"
#include "engine/KeyRouter.h"
#include "engine/MacroTagConverter.h"
#include "engine/OptionBits.h"
#include "store/core/Cp1252.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/KeyboardLayout.h"
#include "store/ui/PostClick.h"

namespace tv {

namespace {

// The engine's three steps of a key event, as the key router calls them.
class EngineRoute : public KeyRouteEngine {
public:
    // Adapts the engine to the key router's interface by forwarding each call unchanged; it holds
    // a reference, so it has to go before the engine does.
    explicit EngineRoute(AutoReplaceEngine& engine) : engine_(engine) {}
    int AutoReplaceKeyDown(uint8_t virtualKey, bool shift, bool ctrl, bool alt) override {
        return engine_.AutoReplaceKeyDown(virtualKey, shift, ctrl, alt);
    }
    int AutoReplaceGetText(std::string& text) override { return engine_.AutoReplaceGetText(text); }
    void AutoReplaceShowHint() override { engine_.AutoReplaceShowHint(); }

private:
    AutoReplaceEngine& engine_;
};

} // namespace

MainWindowEngine::MainWindowEngine(TMainForm& form, EngineWindowSide& window, const ShortcutTableQuery& shortcuts,
                                   Clipboard& clipboard)
    : form_(form),
      converter_(std::make_unique<MacroTagConverter>(MacroTagContext{form.ClockService(), QLocale(), nullptr})),
      requests_(std::make_unique<EngineRequests>(form.Dictionary(), window, shortcuts, clipboard)) {
    // When the engine posts a request, a run is queued on the event loop rather than done inside
    // the engine's call.
    requests_->SetPostedWake([this] { queuePostedRequests(); });
}

void MainWindowEngine::queuePostedRequests() {
    QMetaObject::invokeMethod(
        &form_,
        [this] {
            // The hold is checked when the queued call runs, not when it was queued, so requests
            // posted during a hold keep waiting; the release queues another run.
            if (!postedHeld_) requests_->RunPostedRequests();
        },
        Qt::QueuedConnection);
}

void MainWindowEngine::HoldPostedRequests(bool hold) {
    // Only a change from held to not held queues a run: hold(true) then hold(false) queues one,
    // hold(false) twice queues none.
    const bool released = postedHeld_ && !hold;
    postedHeld_ = hold;
    if (released) queuePostedRequests();
}

MainWindowEngine::~MainWindowEngine() { Release(); }

void MainWindowEngine::Release() {
    // The router adapter goes first since it refers to the engine; the suggestion window is
    // detached from the requests before it is destroyed, so the requests do not point at it once
    // it is gone.
    routeEngine_.reset();
    engine_.reset();
    requests_->SetSuggestionWindow(nullptr);
    hintBox_.reset();
    suggestions_.reset();
}

// Both windows read their places as they are created, so they come once the settings file is
// named, and never in a second instance, which writes no settings.
bool MainWindowEngine::EnsureTypingObjects() {
    if (engine_) return true;
    if (form_.SecondInstance() || !form_.SettingsRead() || form_.Destroying()) return false;
    // The two windows are built before the engine, which takes references to them and to the
    // requests.
    suggestions_ = std::make_unique<TAssistantForm>(*this, form_.Dictionary());
    hintBox_ = std::make_unique<TTv5HintBox>(*this, form_.DesktopService());
    requests_->SetSuggestionWindow(suggestions_.get());
    engine_ = std::make_unique<AutoReplaceEngine>(*requests_, *hintBox_, *suggestions_);
    engine_->SetTransferDoneScript([this] { form_.RunOnTransferDoneScript(); });
    routeEngine_ = std::make_unique<EngineRoute>(*engine_);
    // A freshly made engine gets the current settings at once.
    ApplyEngineSettings();
    return true;
}

void MainWindowEngine::ApplyEngineSettings() {
    const Settings& values = form_.Settings().values();
    // The Alt+Ins texts go to the requests even when no engine exists yet; the engine's own
    // settings wait for one.
    requests_->SetAltInsTexts({values.altInsKeywordPrefix, values.altInsKeywordSuffix});
    if (!engine_) return;
    EngineSettings engineSettings;
    engineSettings.hotKey = values.hotKey;
    engineSettings.alphaChars = values.alphaChars;
    engineSettings.altInsMinWordLength = values.altInsMinWordLength;
    engineSettings.suggestionWindowColor = static_cast<uint32_t>(values.appliedSuggestionWindowColor());
    engine_->SetSettings(engineSettings);
}

void MainWindowEngine::AttachTypingEngine() {
    if (form_.Destroying() || !EnsureTypingObjects() || engineInitialized_) return;
    // Runs at most once: the flag is set before the init and is not cleared here afterwards.
    engineInitialized_ = true;
    // The engine starts with the keyboard layout current at this moment.
    const std::shared_ptr<const KeyboardLayout> layout = currentKeyboardLayout();
    engine_->AutoReplaceInit(*layout);
    // The start-up routine begins with an option word of its own; this run's goes on at once.
    engine_->AutoReplaceSetOptions(form_.Settings().values().replaceOptions);
    suggestions_->SetupExpandKeys();
    form_.ShortcutKeys().UpdateClaimableKeys();
}

void MainWindowEngine::AutoReplaceSetOptions(uint16_t replaceOptions) {
    if (EnsureTypingObjects()) engine_->AutoReplaceSetOptions(replaceOptions);
    // The claimable keys are refreshed even when no engine could be made.
    form_.ShortcutKeys().UpdateClaimableKeys();
}

void MainWindowEngine::AutoReplaceSetDictionary(const std::string& path) {
    // The path arrives as UTF-8 and is converted to CP1252 for the engine.
    if (EnsureTypingObjects()) engine_->AutoReplaceSetDictionary(toCp1252(QString::fromStdString(path)));
}

// ---- The suggestion window

void MainWindowEngine::ReshowSuggestionWindow() {
    if (suggestions_ && replaceOption(ropt::AutoReplaceAlwaysShow) && suggestionsEnabled_) suggestions_->Reshow();
}

void MainWindowEngine::ReshowSuggestionsIfEnabled() {
    // Unlike ReshowSuggestionWindow, this skips the always-show option and checks only the enabled
    // flag.
    if (suggestions_ && suggestionsEnabled_) suggestions_->Reshow();
}

void MainWindowEngine::ShowSuggestionsAgain() {
    if (suggestions_ && replaceOption(ropt::AutoReplaceAlwaysShow) && suggestionsEnabled_) {
        suggestions_->SetActive(true);
    }
}

void MainWindowEngine::HideSuggestionsTemporarily() {
    if (suggestions_ && replaceOption(ropt::AutoHideSuggestionWindow)) suggestions_->HideTemporarily1Click();
}

void MainWindowEngine::ResetSuggestionKeys() {
    if (suggestions_) suggestions_->SetupExpandKeys();
}

void MainWindowEngine::SetSuggestionsEnabled(bool enabled) {
    // The flag is kept even while no window exists, so the reshow calls see it later; the window
    // is made active only when enabled and both the auto-replace and always-show options are set.
    suggestionsEnabled_ = enabled;
    if (!suggestions_) return;
    const Settings& values = form_.Settings().values();
    suggestions_->SetActive(enabled && values.replaceOption(ropt::AutoReplaceAlwaysShow) &&
                            values.replaceOption(ropt::AutoReplace));
}

// ---- The hint box's and the suggestion window's host

void MainWindowEngine::RestoreApplication() { form_.Activation().RestoreApplication(); }
void MainWindowEngine::MinimizeApplication() { form_.Activation().MinimizeApplication(); }
bool MainWindowEngine::ApplicationMinimized() const { return form_.Activation().ApplicationMinimized(); }
bool MainWindowEngine::InputFieldMode() const { return form_.Activation().InputFieldMode(); }
void MainWindowEngine::RestoreCallerFocus() { form_.Transfers().RestoreCallerFocus(); }
void MainWindowEngine::EditPreferences(int page) { form_.PreferencesSide().EditPreferences(page); }
void MainWindowEngine::ShowAbout() { form_.About1Click(); }
void MainWindowEngine::PostHideClick() { PostClick(form_.HideBtn); }
bool MainWindowEngine::Initialized() const { return form_.Initialized(); }
uint16_t MainWindowEngine::ReplaceOptions() const { return form_.Settings().values().replaceOptions; }
bool MainWindowEngine::replaceOption(uint16_t bit) const { return form_.Settings().values().replaceOption(bit); }

uint32_t MainWindowEngine::SuggestionWindowColor() const {
    return static_cast<uint32_t>(form_.Settings().values().appliedSuggestionWindowColor());
}

FontSpec MainWindowEngine::SuggestionFont() const { return form_.Settings().values().suggestionFont; }

uint8_t MainWindowEngine::SuggestionShortcutShiftState() const {
    return form_.Settings().values().suggestionShortcutShiftState;
}

char MainWindowEngine::HighestChar() const { return form_.HighestChar(); }

bool MainWindowEngine::IsWordChar(char c) const {
    // Before the engine exists, a word character is a CP1252 letter or digit or '_': 'a', '7' and
    // '_' count, '-' does not.
    if (engine_) return engine_->IsWordChar(c);
    const auto byte = static_cast<uint8_t>(c);
    return cp1252::isLetter(byte) || cp1252::isDigit(byte) || c == '_';
}

} // namespace tv
