#pragma once
// What the typing driver needs of the main window: the Text to Type box, the frame the engine
// left, the hook state, the focus services around a transfer and the end-of-transfer step. The
// main window implements it. User-interface thread only; texts are cp1252 bytes.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/AssembleTransfer.h"
#include "engine/Settings.h"
#include "platform/WindowId.h"

namespace tv {

class TypingHost {
public:
    virtual ~TypingHost() = default;

    // The Text to Type box.
    virtual std::string TextToType() const = 0;
    virtual void SetTextToType(const std::string& text) = 0;
    // Runs the onTransfer script, when there is one; the text to type instead when it failed.
    virtual std::optional<std::string> RunTransferScript() = 0;
    // The prefix and the suffix the engine set hold nothing.
    virtual bool FrameIsEmpty() const = 0;
    // Steps 4 to 9 of a transfer over the box's text: macro tags, the clipboard route, the frame
    // (emptied as it is used), the last typed text and the remembered word.
    virtual AssembledTransfer AssembleTransfer(const std::string& text) = 0;
    virtual void ClearLeadChar() = 0;
    virtual const Settings& TypingSettings() const = 0;

    // Minimised: the main window is hidden or minimised.
    virtual bool ApplicationMinimized() const = 0;
    // One of the program's windows is the active one.
    virtual bool ApplicationActive() const = 0;
    virtual uint8_t HookState() = 0;
    virtual void SetHookState(uint8_t state) = 0;
    // Hides the program and gives the focus back to the target, with the hook state given.
    virtual void SwitchToTarget(uint8_t state) = 0;
    virtual void ReturnToTarget() = 0;
    // FTargetFocus: where the text goes while the program is up.
    virtual WindowId TargetFocus() const = 0;
    // The end of every transfer: the engine's step, then the main window to the bottom.
    virtual void TransferDone() = 0;
    // MessageBeep(MB_ICONEXCLAMATION).
    virtual void Beep() = 0;
};

} // namespace tv
