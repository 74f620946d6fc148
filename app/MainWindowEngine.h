#pragma once
// The auto-replace engine as the main window keeps it: the engine's requests, the macro-tag
// converter, the engine itself with its hint box and suggestion window (made once the settings
// are read), and the host those windows ask. Owned by TMainForm.
#include <memory>
#include <string>

#include "engine/HintWindowHost.h"

namespace tv {

class AutoReplaceEngine;
class Clipboard;
class EngineRequests;
class EngineWindowSide;
class KeyRouteEngine;
class MacroTagConverter;
class ShortcutTableQuery;
class TAssistantForm;
class TMainForm;
class TTv5HintBox;

class MainWindowEngine : public HintWindowHost {
public:
    MainWindowEngine(TMainForm& form, EngineWindowSide& window, const ShortcutTableQuery& shortcuts,
                     Clipboard& clipboard);
    ~MainWindowEngine() override;

    // Null until the first dictionary attaches them.
    AutoReplaceEngine* Engine() const { return engine_.get(); }
    TAssistantForm* SuggestionWindow() const { return suggestions_.get(); }
    TTv5HintBox* HintBox() const { return hintBox_.get(); }
    KeyRouteEngine* RouteEngine() const { return routeEngine_.get(); }
    EngineRequests& Requests() { return *requests_; }
    MacroTagConverter& Converter() { return *converter_; }
    // The requests the engine posts while it decides a key wait for that key's act phase (the
    // keyboard layer sends it after the decide answer, and a posted message waits for a sent
    // one): the hot key's word reaches the keyword box once the act phase has brought the
    // window up. They run from the event loop once released.
    void HoldPostedRequests(bool hold);

    // The engine and both windows, made when missing; false in a second instance, before the
    // settings are read and while the window is destroyed.
    bool EnsureTypingObjects();
    // The engine's settings and the Alt+Ins texts, from the settings as they stand.
    void ApplyEngineSettings();
    // AutoReplaceInit once, not while destroying.
    void AttachTypingEngine();
    void AutoReplaceSetOptions(uint16_t replaceOptions);
    void AutoReplaceSetDictionary(const std::string& path);
    // The engine first, then its windows, which write their places.
    void Release();

    // The suggestion window: shown again where the options keep it up.
    void ReshowSuggestionWindow();
    void ReshowSuggestionsIfEnabled();
    void ShowSuggestionsAgain();
    // Hidden while the main window is up, when the options say so.
    void HideSuggestionsTemporarily();
    void ResetSuggestionKeys();
    void SetSuggestionsEnabled(bool enabled);
    bool SuggestionsEnabled() const { return suggestionsEnabled_; }

    // HintWindowHost.
    void RestoreApplication() override;
    void MinimizeApplication() override;
    bool ApplicationMinimized() const override;
    bool InputFieldMode() const override;
    void RestoreCallerFocus() override;
    void EditPreferences(int page) override;
    void ShowAbout() override;
    void PostHideClick() override;
    bool Initialized() const override;
    uint16_t ReplaceOptions() const override;
    uint32_t SuggestionWindowColor() const override;
    FontSpec SuggestionFont() const override;
    uint8_t SuggestionShortcutShiftState() const override;
    char HighestChar() const override;
    bool IsWordChar(char c) const override;

private:
    bool replaceOption(uint16_t bit) const;
    void queuePostedRequests();

    TMainForm& form_;
    std::unique_ptr<MacroTagConverter> converter_;
    std::unique_ptr<EngineRequests> requests_;
    // Destroyed in this order: the engine, then its windows.
    std::unique_ptr<TAssistantForm> suggestions_;
    std::unique_ptr<TTv5HintBox> hintBox_;
    std::unique_ptr<AutoReplaceEngine> engine_;
    std::unique_ptr<KeyRouteEngine> routeEngine_;
    bool engineInitialized_ = false;
    bool suggestionsEnabled_ = false;
    bool postedHeld_ = false;
};

} // namespace tv
