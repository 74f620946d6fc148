#pragma once
// The part of the engine requests that needs the main window's widgets, the keyboard layer or
// the input session: the main window implements it, tests and the probe use a recording fake.
// EngineRequests forwards to it. User-interface thread only; texts are cp1252 bytes.
#include <cstdint>
#include <string>

#include "platform/HookLibrary.h"
#include "platform/WindowId.h"

namespace tv {

class EngineWindowSide {
public:
    virtual ~EngineWindowSide() = default;

    // 0x400: posts a key down and a key up of the key (with its scan code) to the window.
    virtual void PostKeyToWindow(uint8_t virtualKey, WindowId window) = 0;
    // 0x402: GetCallingHwnd of the keyboard layer.
    virtual WindowId CallingWindow() = 0;
    // 0x404: in input-field mode the memo that takes an expansion (the review window's memo when
    // no input box exists, the input box's memo when it exists and is visible); 0 otherwise.
    virtual WindowId InputFieldMemo() = 0;
    // WM_CHAR of one character to that memo.
    virtual void SendCharToMemo(WindowId memo, uint8_t character) = 0;
    // 0x409: GetCaretScreenPos of the keyboard layer.
    virtual CaretPos CaretScreenPos() = 0;
    // 0x40B from step 4 on, after the pending keyword and text are set: brings the main window
    // up, runs the Add command when entries may be added (which takes the pending entry with
    // EngineRequests::TakePendingEntry), otherwise shows "This dictionary is marked READONLY and
    // cannot be modified.", then posts the click on Hide. False when the Add was refused.
    virtual bool RunAddEntry() = 0;
    // 0x40C: the keyword box gets the keyword (already trimmed); with selectEntry (wParam 1) the
    // incremental search selects its entry, after which, with the keyword-box echo flag set, the
    // keyword box and the Text to Type box are emptied.
    virtual void SetKeywordBox(const std::string& keyword, bool selectEntry) = 0;
};

} // namespace tv
