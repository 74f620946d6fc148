#pragma once
// The main window as the review window sees it, beyond what the input box needs: its Text to
// Type box and keyword box, the transfer it starts, the current dictionary and its message box.
#include <cstdint>
#include <string>

#include "input/SessionHost.h"

namespace tv {

class ReviewHost : public SessionHost {
public:
    // 0x4CB: types the Text to Type box once the events before it are handled.
    virtual void PostStartTyping() = 0;
    virtual void StartTyping() = 0;
    // Forgets the typed keyword's BackSpaces and the trigger key that the engine put around the text.
    virtual void DiscardTransferFrame() = 0;
    virtual void HideBtnClick() = 0;
    virtual void ClearKeywordBox() = 0;
    virtual std::string TextToType() const = 0;
    virtual void SetTextToType(const std::string& text) = 0;
    virtual std::string CurrentFile() const = 0;
    // Around the review window's own dialogs (preview, save, restore): the state is kept and
    // put back.
    virtual uint8_t HookState() = 0;
    virtual void SetHookState(uint8_t state) = 0;
    // The session is over: its windows are going.
    virtual void SessionEnded() = 0;
    // The main window's information box, always on top (cp1252 text).
    virtual void ShowTopInfo(const std::string& text) = 0;
};

} // namespace tv
