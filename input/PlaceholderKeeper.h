#pragma once
// The review window's table of hidden input tags, lent to the input box for a free-form answer
// that holds tags of its own: hidden as numbered placeholders while the user edits, put back after.
class QPlainTextEdit;

namespace tv {

class PlaceholderKeeper {
public:
    virtual ~PlaceholderKeeper() = default;
    // Every input tag in the memo becomes a placeholder numbered from firstNumber on.
    virtual void Hide(QPlainTextEdit& memo, int firstNumber) = 0;
    // The placeholders in the memo become their tags again.
    virtual void Restore(QPlainTextEdit& memo) = 0;
    virtual void Clear() = 0;
};

} // namespace tv
