/*
 * Drives the Text to Type box from widgets the main window lends it in TextToTypeBoxParts. It
 * builds two popup menus, the memo's edit menu and the panel's menu with a checkable Show item,
 * and wires each item to a method here. The shown state lives in the window's setting behind
 * parts_.shown. SetShowTextToTypeBox writes that setting, shows or hides the label and memo, and
 * keeps the Dictionary menu's item in step. Each menu refreshes its enabled or checked items on
 * aboutToShow, so they match the selection, undo history and clipboard at that moment.
 */
#include "app/TextToTypeBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "app/SettingsView.h"
#include "app/TextToTypeMemo.h"
#include "platform/Clipboard.h"
#include "store/ui/MemoText.h"

namespace tv {

// Example: label at 100 and bar at 130 gives 30 < 64, so the bar moves to 164; a bar at 200 stays
// where it is.
int GrabBarTopForShownBox(int grabBarTop, int labelTop) {
    return grabBarTop - labelTop < TextToTypeBox::kGrabBarRoom ? labelTop + TextToTypeBox::kGrabBarRoom : grabBarTop;
}

// Both menus are children of the panel, which owns and deletes them.
TextToTypeBox::TextToTypeBox(TextToTypeBoxParts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {
    QWidget* owner = parts_.panel;
    TexToTypPopupMenu = new QMenu(owner);
    RestoreLast1 = TexToTypPopupMenu->addAction(QStringLiteral("&Restore Last"));
    TexToTypPopupMenu->addSeparator();
    Undo1 = TexToTypPopupMenu->addAction(QStringLiteral("&Undo"));
    TexToTypPopupMenu->addSeparator();
    Cut1 = TexToTypPopupMenu->addAction(QStringLiteral("Cu&t"));
    Copy1 = TexToTypPopupMenu->addAction(QStringLiteral("&Copy"));
    Paste1 = TexToTypPopupMenu->addAction(QStringLiteral("&Paste"));
    Delete1 = TexToTypPopupMenu->addAction(QStringLiteral("&Delete"));
    TexToTypPopupMenu->addSeparator();
    CopytoKeywordBox1 = TexToTypPopupMenu->addAction(QStringLiteral("Copy to &Keyword Box"));
    TexToTypPopupMenu->addSeparator();
    SelectAll1 = TexToTypPopupMenu->addAction(QStringLiteral("Select &All"));
    InputPnlPopupMenu = new QMenu(owner);
    ShowTexttoTypebox2 = InputPnlPopupMenu->addAction(QStringLiteral("Show Text to Type Box"));
    ShowTexttoTypebox2->setCheckable(true);

    connect(TexToTypPopupMenu, &QMenu::aboutToShow, this, [this] { TexToTypPopupMenuPopup(); });
    connect(InputPnlPopupMenu, &QMenu::aboutToShow, this, [this] { InputPnlPopupMenuPopup(); });
    connect(RestoreLast1, &QAction::triggered, this, [this] { RestoreLast1Click(); });
    connect(Undo1, &QAction::triggered, this, [this] { Memo1UndoClick(); });
    connect(Cut1, &QAction::triggered, this, [this] { Memo1CutClick(); });
    connect(Copy1, &QAction::triggered, this, [this] { Memo1CopyClick(); });
    connect(Paste1, &QAction::triggered, this, [this] { Memo1PasteClick(); });
    connect(Delete1, &QAction::triggered, this, [this] { Memo1DeleteClick(); });
    connect(CopytoKeywordBox1, &QAction::triggered, this, [this] { Memo1CopytoKeywordBoxClick(); });
    connect(SelectAll1, &QAction::triggered, this, [this] { Memo1SelectAllClick(); });
    connect(ShowTexttoTypebox2, &QAction::triggered, this, [this] { ShowTexttoTypebox1Click(); });

    // Never the toolkit's own edit menu; a label's right click reaches the panel.
    parts_.memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the request point in its viewport's coordinates, so the viewport maps
    // it to the screen.
    connect(parts_.memo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { TexToTypPopupMenu->popup(parts_.memo->viewport()->mapToGlobal(at)); });
    parts_.panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(parts_.panel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { InputPnlPopupMenu->popup(parts_.panel->mapToGlobal(at)); });
    parts_.label->setToolTip(QStringLiteral("Click here to bring up menu."));
    QPalette palette = parts_.label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    parts_.label->setPalette(palette);
    // A QLabel has no click signal, so clicks are caught in eventFilter below.
    parts_.label->installEventFilter(this);
}

bool TextToTypeBox::TextToTypeBoxShown() const { return !parts_.memo->isHidden(); }

void TextToTypeBox::SetShowTextToTypeBox(bool value) {
    *parts_.shown = value;
    parts_.label->setHidden(!value);
    // True only on the change from hidden to shown: the label has just been shown while the memo
    // is still hidden. The memo's setHidden must therefore come after this test.
    if (!parts_.label->isHidden() && parts_.memo->isHidden()) {
        // The label's y is relative to the panel; adding the panel's y puts it in the main panel's
        // coordinates, like the grab bar.
        const int labelTop = parts_.panel->y() + parts_.label->y();
        const int top = parts_.view->grabBarTop();
        const int moved = GrabBarTopForShownBox(top, labelTop);
        if (moved != top) parts_.view->setGrabBarTop(moved);
    }
    parts_.memo->setHidden(!value);
    // The Dictionary menu item is optional and is updated only when present.
    if (parts_.dictionaryItem) parts_.dictionaryItem->setChecked(value);
}

// Toggles from the setting, not from the widgets.
void TextToTypeBox::ShowTexttoTypebox1Click() { SetShowTextToTypeBox(!*parts_.shown); }

void TextToTypeBox::InputPnlPopupMenuPopup() { ShowTexttoTypebox2->setChecked(*parts_.shown); }

void TextToTypeBox::TexToTypPopupMenuPopup() {
    const TextToTypeMemo* memo = parts_.memo;
    const bool selection = memo->textCursor().hasSelection();
    const std::optional<QString> clipboard = currentClipboard().text();
    // Restore Last stays enabled even when there is nothing to restore.
    RestoreLast1->setEnabled(true);
    Undo1->setEnabled(memo->document()->isUndoAvailable());
    for (QAction* item : {Cut1, Copy1, Delete1, CopytoKeywordBox1}) item->setEnabled(selection);
    // A clipboard with no text and a clipboard with empty text both disable Paste.
    Paste1->setEnabled(clipboard && !clipboard->isEmpty());
    SelectAll1->setEnabled(!memo->document()->isEmpty());
}

QString TextToTypeBox::selectedText() const {
    return parts_.memo->textCursor().selection().toPlainText();
}

void TextToTypeBox::Memo1UndoClick() { parts_.memo->undo(); }

// With no selection nothing is copied or deleted, so the clipboard keeps its earlier text.
void TextToTypeBox::Memo1CutClick() {
    if (!parts_.memo->textCursor().hasSelection()) return;
    Memo1CopyClick();
    Memo1DeleteClick();
}

void TextToTypeBox::Memo1CopyClick() {
    if (parts_.memo->textCursor().hasSelection()) currentClipboard().setText(selectedText());
}

// A clipboard without text pastes an empty string.
void TextToTypeBox::Memo1PasteClick() { parts_.memo->PasteText(currentClipboard().text().value_or(QString())); }

void TextToTypeBox::Memo1DeleteClick() { parts_.memo->textCursor().removeSelectedText(); }

void TextToTypeBox::Memo1SelectAllClick() { parts_.memo->selectAll(); }

void TextToTypeBox::Memo1CopytoKeywordBoxClick() {
    const MemoText memo(parts_.memo);
    // The selection is cut from MemoText's std::string, the same form that MemoText::setText takes
    // for the keyword box.
    const std::string selected = memo.text().substr(memo.selectionStart(), memo.selectionLength());
    parts_.keywordBox->setFocus();
    MemoText(parts_.keywordBox).setText(selected);   // its change runs the incremental search
    // Selecting the copied word afterwards means the next keystroke replaces it.
    parts_.keywordBox->selectAll();
}

QPoint TextToTypeBox::LabelMenuPoint() const {
    // The point is 8 pixels right of the label's right edge and 8 below its top.
    return parts_.label->mapToGlobal(QPoint(0, 0)) + QPoint(parts_.label->width() + 8, 8);
}

void TextToTypeBox::TextToTypeLblClick() {
    parts_.memo->setFocus();
    TexToTypPopupMenu->popup(LabelMenuPoint());
}

void TextToTypeBox::RestoreLast1Click() {
    // The keyword box and the memo are both cleared; when the last typed text is empty the memo
    // stays empty.
    parts_.keywordBox->clear();
    MemoText(parts_.memo).setText({});
    const std::string last = parts_.lastTypedText();
    if (!last.empty()) MemoText(parts_.memo).setText(last);
}

// Only a left-button release on the label is consumed; every other event goes on to the base
// class.
bool TextToTypeBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parts_.label && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        TextToTypeLblClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tv
