#pragma once
// The keyboard layer's messages to the main window: each key event goes through the key routing,
// and the act phase carries out what it decided (the expansion typed, the window brought up for
// the hot key, an entry's shortcut typed, a file shortcut queued). Owned by TMainForm.
#include <cstdint>

#include "platform/HookLibrary.h"

namespace tv {

class TMainForm;
struct KeyRoute;

class MainWindowHookSink : public HookSink {
public:
    explicit MainWindowHookSink(TMainForm& form);

    int HookHotKey(uint16_t shortcut, int phase) override;
    int HookPlayback() override;
    int HookKey467(uint16_t shortcut) override;
    int HookKey468(uint16_t shortcut) override;
    void HookResetWord() override;
    void HookCharTyped(uint8_t character) override;
    void ShowMainWindow() override;   // 0x40E, queued

    // The main window up for the hot key or a file shortcut, the keyword box selected.
    void BringUpForKey();

private:
    void ActPhase(const KeyRoute& route, uint16_t shortcut);

    TMainForm& form_;
};

} // namespace tv
