#pragma once
// The Text to Type box's edit control: what the user types or pastes is held to 32000 bytes;
// text set from code is never cut. Pastes come from the program's clipboard.
#include "store/ui/LimitedMemoEdit.h"

namespace tv {

class TextToTypeMemo : public LimitedMemoEdit {
public:
    static constexpr size_t kMaxBytes = 32000;

    explicit TextToTypeMemo(QWidget* parent = nullptr) : LimitedMemoEdit(kMaxBytes, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tv
