#pragma once
// The engine's requests that need the main window: keys and characters for the program's own
// input-field memos, the calling window and the caret from the keyboard layer, the Add command
// for Alt+Ins, and the keyword box. Owned by TMainForm.
#include "engine/EngineWindowSide.h"

namespace tv {

class TMainForm;

class MainWindowEngineSide : public EngineWindowSide {
public:
    explicit MainWindowEngineSide(TMainForm& form);

    void PostKeyToWindow(uint8_t virtualKey, WindowId window) override;
    WindowId CallingWindow() override;
    WindowId InputFieldMemo() override;
    void SendCharToMemo(WindowId memo, uint8_t character) override;
    CaretPos CaretScreenPos() override;
    bool RunAddEntry() override;
    void SetKeywordBox(const std::string& keyword, bool selectEntry) override;

private:
    TMainForm& form_;
};

} // namespace tv
