#pragma once
// The main window's side of typing: the typing driver's host (the Text to Type box, the
// transfer's frame, the settings, the way to the target and back), Type It, and the focus
// services around a transfer: which window and control called the program, and where the text
// goes. Owned by TMainForm, which it reaches for the windows and the engine.
#include <memory>
#include <optional>
#include <string>

#include "engine/TypingHost.h"

namespace tv {

class TMainForm;
class TypingDriver;

class MainWindowTyping : public TypingHost {
public:
    explicit MainWindowTyping(TMainForm& form);
    ~MainWindowTyping() override;

    TypingDriver& Driver() { return *typing_; }
    const TypingDriver& Driver() const { return *typing_; }

    // Type It: into the session's memo in input-field mode, through an input session when the
    // text has input tags, else typed into the target.
    void TypeItBtnClick();
    void StartTyping();
    // Forgets the prefix and the suffix the engine left, so that the next transfer types nothing
    // but the box's text: for an input session that was cancelled.
    void DiscardTransferFrame();
    void SetTypeItEnabled(bool enabled);
    // The text of the last transfer (empty before the first one).
    std::string GetLastTypedText() const;

    // Where a key was typed (the caller) and where its text goes (the target).
    void SetKeyFocus(WindowId focus, WindowId window);
    void SetTargetFocus(WindowId focus, WindowId window);
    void ForgetTarget() { targetFocus_ = 0; }
    WindowId KeyFocus() const { return keyFocus_; }
    WindowId KeyWindow() const { return keyWindow_; }
    WindowId TargetWindow() const { return targetWindow_; }

    // Focus services around a transfer.
    void RestoreTargetFocus();
    void RestoreCallerFocus();
    void HideForTransfer();
    void MinimizeAndReturn();
    bool IsKeyDown(uint8_t virtualKey);
    // A key down, a key up, or both in that order.
    static constexpr int kKeyDown = 1;
    static constexpr int kKeyUp = 2;
    void SendKey(uint8_t virtualKey, int flags);

    // TypingHost.
    std::string TextToType() const override;
    void SetTextToType(const std::string& text) override;
    std::optional<std::string> RunTransferScript() override;
    bool FrameIsEmpty() const override;
    AssembledTransfer AssembleTransfer(const std::string& text) override;
    void ClearLeadChar() override;
    const Settings& TypingSettings() const override;
    bool ApplicationMinimized() const override;
    bool ApplicationActive() const override;
    uint8_t HookState() override;
    void SetHookState(uint8_t state) override;
    void SwitchToTarget(uint8_t state) override;
    void ReturnToTarget() override;
    WindowId TargetFocus() const override { return targetFocus_; }
    void TransferDone() override;
    void Beep() override;

private:
    bool isOwnWindow(WindowId window);

    TMainForm& form_;
    std::unique_ptr<TypingDriver> typing_;
    WindowId keyFocus_ = 0;
    WindowId keyWindow_ = 0;
    WindowId targetFocus_ = 0;
    WindowId targetWindow_ = 0;
};

} // namespace tv
