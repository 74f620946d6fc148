/*
 * Runs a spell check over one text memo at a time. CheckMemo stops any running check, opens the
 * dictionaries and builds a Check holding them, the memo's text and the run. A modeless
 * SpellCheckDialog then drives the run and reports its end through checkEnded. stop tears a check
 * down, whether a new CheckMemo comes, the memo is destroyed, the check ends or the form goes.
 */
#include "store/ui/TSpellCheckForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "store/core/Exceptions.h"
#include "store/ui/MemoSpellCheckText.h"
#include "store/ui/SpellCheckDialog.h"
#include "store/ui/SpellCheckRun.h"
#include "store/ui/SpellCheckTexts.h"
#include "store/ui/SpellCheckWords.h"
#include "store/ui/SpellDictionaries.h"
#include "store/ui/TMessageDialog.h"

namespace tv {

namespace T = SpellCheckTexts;

// One check of one memo. Members are destroyed in reverse: the run (holding marks on the text)
// goes before the text, the dictionaries last.
struct TSpellCheckForm::Check {
    // Members are built in declaration order, so dictionaries and text exist before run takes
    // references to them.
    Check(SpellDictionaries dicts, std::unique_ptr<MemoSpellCheckText> memoText, const QStringList& ignoreList)
        : dictionaries(std::move(dicts)),
          text(std::move(memoText)),
          run(*text, *dictionaries.checker, dictionaries.userWords.get(), ignoreList) {}

    SpellDictionaries dictionaries;
    std::unique_ptr<MemoSpellCheckText> text;
    SpellCheckRun run;
    QPointer<QWidget> memo;
    QPointer<SpellCheckDialog> dialog;
    // Kept so that stop can cut the memo's destroyed signal before the Check goes.
    QMetaObject::Connection memoGone;
};

TSpellCheckForm::TSpellCheckForm(QWidget* owner) : QWidget(owner) {
    setObjectName("SpellCheckForm");
    setWindowTitle(T::FormCaption);
    Label1 = new QLabel(T::FormLabel, this);
    CheckCompleteMsg = new TMessageDialog(this);
    CheckCompleteMsg->Text = T::CheckComplete;
    CheckCompleteMsg->MsgType = mtInformation;
    CheckCompleteMsg->Caption = T::MessageCaption;
    CannotStartMsg = new TMessageDialog(this);
    CannotStartMsg->Text = T::CannotStart;
    CannotStartMsg->MsgType = mtError;
    CannotStartMsg->Caption = T::MessageCaption;
    // Never shown: hidden explicitly, so that showing the owner does not show it. As a child
    // widget its boxes centre on the owner's window.
    hide();
    FormCreate();
}

TSpellCheckForm::~TSpellCheckForm() { stop(); }

void TSpellCheckForm::FormCreate() { ignoreList_ = SpellCheckTagWords(); }

SpellCheckDialog* TSpellCheckForm::Dialog() const { return check_ ? check_->dialog.data() : nullptr; }

void TSpellCheckForm::CheckMemo(QWidget* memo) {
    stop();
    auto* plainMemo = qobject_cast<QPlainTextEdit*>(memo);
    auto* richMemo = qobject_cast<QTextEdit*>(memo);
    // Anything but the two memo types, null included, ends here with nothing running.
    if (!plainMemo && !richMemo) return;

    SpellDictionaries dictionaries;
    try {
        dictionaries = OpenSpellDictionaries();
    } catch (const Exception& e) {
        CannotStartMsg->ExecuteFmt({QString::fromStdString(e.what())});
        return;
    }
    auto text = plainMemo ? std::make_unique<MemoSpellCheckText>(plainMemo) : std::make_unique<MemoSpellCheckText>(richMemo);
    check_ = std::make_unique<Check>(std::move(dictionaries), std::move(text), ignoreList_);
    check_->memo = memo;
    // A memo destroyed during a check stops the check, so neither the run nor the dialog reaches
    // freed text.
    check_->memoGone = connect(memo, &QObject::destroyed, this, [this] { stop(); });

    check_->run.start();
    // A run already finished at start ends at once, with no dialog and with the completion box.
    if (check_->run.finished()) {
        checkEnded(false);
        return;
    }
    // The dialog goes on the owner's window when the form has an owner, otherwise on the memo's
    // window.
    QWidget* dialogOwner = parentWidget() ? window() : memo->window();
    check_->dialog = new SpellCheckDialog(check_->run, dialogOwner);
    connect(check_->dialog, &SpellCheckDialog::checkEnded, this, &TSpellCheckForm::checkEnded);
    check_->dialog->refresh();
    check_->dialog->show();
}

void TSpellCheckForm::stop() {
    if (!check_) return;
    // check_ is emptied first, so during teardown IsChecking is false and a nested stop or
    // checkEnded returns at once; the Check is freed when this scope ends.
    const std::unique_ptr<Check> check = std::move(check_);
    disconnect(check->memoGone);
    if (SpellCheckDialog* dialog = check->dialog) {
        // The dialog may be the one calling (its button ended the check): it goes later.
        dialog->detach();
        dialog->disconnect(this);
        dialog->hide();
        dialog->deleteLater();
    }
}

void TSpellCheckForm::checkEnded(bool cancelled) {
    if (!check_) return;
    // Read before stop, which frees the run.
    const int wordCount = check_->run.wordCount();
    stop();
    if (!cancelled) CheckCompleteMsg->ExecuteFmt({wordCount});
}

TSpellCheckForm* CreateSpellCheckForm(QWidget* owner) { return new TSpellCheckForm(owner); }

} // namespace tv
