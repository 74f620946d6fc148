#pragma once
// What the main window asks of the session's input box while it is open: its window, the
// free-form memo it shows and the field it asks. A field asker with a box implements this too.
class QPlainTextEdit;
class QWidget;

namespace tv {

class InputBoxView {
public:
    virtual ~InputBoxView() = default;
    // Null while no input box exists.
    virtual QWidget* BoxWindow() const = 0;
    // The box's free-form memo while it is shown, else null.
    virtual QPlainTextEdit* FreeFormMemo() const = 0;
    // The field being asked (step number + 1).
    virtual int FieldNumber() const = 0;
};

} // namespace tv
