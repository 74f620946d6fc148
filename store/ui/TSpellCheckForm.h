#pragma once
// The hidden form behind a window's spell-check button. It is never shown: it holds the check of
// one memo at a time (the run over the memo and its modeless dialog) and the check's ignore list,
// the names of the system's tags. A window makes a new form for each press (CreateSpellCheckForm)
// and stops the check when it closes (CheckMemo(nullptr)).
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class QLabel;

namespace tv {

class SpellCheckDialog;
class TMessageDialog;

class TSpellCheckForm : public QWidget {
    Q_OBJECT
public:
    explicit TSpellCheckForm(QWidget* owner);
    ~TSpellCheckForm() override;

    // A QPlainTextEdit or QTextEdit: checks its text in place, stopping a running check first.
    // Null (or any other widget): stops a running check. A dictionary that cannot be opened is
    // reported in a message box and no check starts; at the end of a check that was not
    // cancelled a box says so with the count of words checked.
    void CheckMemo(QWidget* memo);

    bool IsChecking() const { return check_ != nullptr; }
    // The open dialog of the running check; null when none runs or it has not opened.
    SpellCheckDialog* Dialog() const;
    const QStringList& IgnoreList() const { return ignoreList_; }

    QLabel* Label1;
    TMessageDialog* CheckCompleteMsg;
    TMessageDialog* CannotStartMsg;

private:
    struct Check;

    void FormCreate();
    void stop();
    void checkEnded(bool cancelled);

    QStringList ignoreList_;
    std::unique_ptr<Check> check_;
};

// A new spell-check form owned by owner (freed with it).
TSpellCheckForm* CreateSpellCheckForm(QWidget* owner);

} // namespace tv
