/*
 * Shows suggestions in a tool window that stays on top and does not take focus; a SuggestionFill
 * holds the state and the labels only show its texts. Each fill or update first copies the rules
 * from the host's current options into the fill, then copies the fill's top line and slot texts
 * into the labels. The layout comes from suggestionLayout, fed with the current font and widget
 * sizes. The column count and the window's place are read from the ini file at construction and
 * written back at destruction. Menu commands that open other windows restore the main window first
 * and post a hide click afterwards.
 */
#include "app/TAssistantForm.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "engine/OptionBits.h"
#include "engine/SuggestionLayout.h"
#include "store/ui/WindowLooks.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/IniFile.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

constexpr int kDesignWidth = 400;
constexpr int kDesignHeight = 80;
constexpr int kMenuButtonSize = 16;
constexpr int kPlacementPercent = 25;
constexpr int kDefaultColumns = 3;
constexpr int kPreferencesPage = 3;

QLabel* makeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

} // namespace

// Qt::Tool with WindowDoesNotAcceptFocus, together with WA_ShowWithoutActivating below, means
// showing the window does not take activation from whichever window has it.
TAssistantForm::TAssistantForm(HintWindowHost& host, const TDictionaryList& dictionary)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint),
      host_(host), fill_(dictionary) {
    setObjectName("SuggestionForm");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setWindowTitle(kCaption);
    setToolTip("Click right mouse button to display options menu");
    setProperty("helpContext", kHelpContext);

    DescTxt = makeLabel(this, "DescTxt");
    for (int slot = 0; slot < SuggestionFill::kSlots; ++slot) {
        Labels[slot] = makeLabel(this, QString("Label%1").arg(slot + 1));
    }
    NoSuggestionLbl = makeLabel(this, "NoSuggestionLbl");
    NoSuggestionLbl->setText("[No Suggestions]   ");
    NoSuggestionLbl->hide();

    MenuBtn = new QToolButton(this);
    MenuBtn->setObjectName("MenuBtn");
    MenuBtn->setArrowType(Qt::DownArrow);
    MenuBtn->setFixedSize(kMenuButtonSize, kMenuButtonSize);
    MenuBtn->setFocusPolicy(Qt::NoFocus);
    MenuBtn->setToolTip("Display options menu");
    connect(MenuBtn, &QToolButton::clicked, this, &TAssistantForm::MenuBtnClick);
    createMenu();

    resize(kDesignWidth, kDesignHeight);
    // FormCreate must come last: it sets tooltips on Labels and places DescTxt, the labels and
    // MenuBtn, so all of them must exist first.
    FormCreate();
}

TAssistantForm::~TAssistantForm() { FormDestroy(); }

void TAssistantForm::createMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Restore1 = PopupMenu1->addAction("Bring Up Main Window", this, &TAssistantForm::Restore1Click);
    HideTemporarily1 = PopupMenu1->addAction("Hide Temporarily", this, &TAssistantForm::HideTemporarily1Click);
    PopupMenu1->addSeparator();
    N3Columns1 = PopupMenu1->addAction("3 Columns", this, [this] { NColumnsClick(3); });
    N1Column1 = PopupMenu1->addAction("1 Column", this, [this] { NColumnsClick(1); });
    N3Columns1->setCheckable(true);
    N1Column1->setCheckable(true);
    PopupMenu1->addSeparator();
    Preferences1 = PopupMenu1->addAction("Preferences...", this, &TAssistantForm::Preferences1Click);
    About1 = PopupMenu1->addAction("About...", this, &TAssistantForm::About1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TAssistantForm::PopupMenu1Popup);
}

void TAssistantForm::FormCreate() {
    SetDescription({});
    SetupExpandKeys();
    IniFile ini = OpenIniFile();
    // The column count falls back to 3 when the key is missing.
    fill_.SetColumns(ini.readInteger(kPlacementSection, "Cols", kDefaultColumns));
    LoadFormPlacement(ini, kPlacementSection, *this, kPlacementPercent);
    ArrangeLabels();
    FillSuggestions();
}

void TAssistantForm::FormDestroy() {
    try {
        IniFile ini = OpenIniFile();
        // The placement and column count go into one IniUpdate and are committed together; an
        // exception before commit skips the commit.
        IniUpdate update(ini);
        SaveFormPlacement(ini, kPlacementSection, *this);
        ini.writeInteger(kPlacementSection, "Cols", fill_.Columns());
        update.commit();
    } catch (const std::exception&) {
        // The place is lost for this once; the run still ends cleanly.
    }
}

// ---- Switching on and off --------------------------------------------------------------------

void TAssistantForm::SetActive(bool on) {
    fill_.SetActive(on);
    // Switching on arranges the labels before showing and fills only after showing, so the texts
    // go into labels that are already placed.
    if (on) {
        ArrangeLabels();
        ShowOrHide(true);
        FillSuggestions();
    } else {
        ShowOrHide(false);
    }
}

void TAssistantForm::Reshow() {
    if (fill_.Active()) ShowOrHide(true);
}

void TAssistantForm::ShowOrHide(bool show) {
    // Showing also needs the AutoReplace option and a finished start-up; without either the window
    // is hidden even when asked to show.
    if (show && (host_.ReplaceOptions() & ropt::AutoReplace) && host_.Initialized()) {
        MenuBtn->show();
        QWidget::show();
        raise();
    } else {
        hide();
    }
}

void TAssistantForm::SetCaption(const std::string& caption) { setWindowTitle(fromCp1252(caption)); }

void TAssistantForm::SetColor(uint32_t color) {
    QPalette shown = palette();
    shown.setColor(QPalette::Window, StoredColor(color));
    setPalette(shown);
}

// ---- The fill --------------------------------------------------------------------------------

void TAssistantForm::syncRules() {
    // The rules are rebuilt on every fill, so a changed option takes effect at the next fill; the
    // word-character test calls back into host_.
    fill_.SetRules({(host_.ReplaceOptions() & ropt::AutoComplete) != 0, host_.HighestChar(),
                    [this](char c) { return host_.IsWordChar(c); }});
}

void TAssistantForm::SetupExpandKeys() {
    fill_.SetupExpandKeys(host_.SuggestionShortcutShiftState());
    const QString hint = fromCp1252(fill_.KeyHint());
    for (QLabel* label : Labels) label->setToolTip(hint);
}

void TAssistantForm::SetDescription(const std::string& text, const std::string& description) {
    fill_.SetDescription(text, description);
    DescTxt->setText(fromCp1252(fill_.TopLine()));
}

void TAssistantForm::UpdateSuggestions(const std::string& text, int exactIndex) {
    syncRules();
    fill_.UpdateSuggestions(text, exactIndex);
    showTexts();
}

void TAssistantForm::FillSuggestions() {
    syncRules();
    fill_.FillSuggestions();
    showTexts();
}

void TAssistantForm::showTexts() {
    DescTxt->setText(fromCp1252(fill_.TopLine()));
    for (int slot = 0; slot < SuggestionFill::kSlots; ++slot) Labels[slot]->setText(fromCp1252(fill_.SlotText(slot)));
    NoSuggestionLbl->setVisible(fill_.NoSuggestionsShown());
}

// ---- Layout ----------------------------------------------------------------------------------

void TAssistantForm::ArrangeLabels() {
    // resize() below can cause a resizeEvent, which calls this method again; the flag makes that
    // inner call return at once.
    if (arranging_) return;
    arranging_ = true;
    SetColor(host_.SuggestionWindowColor());
    const QFont font = FontOfSpec(host_.SuggestionFont());
    NoSuggestionLbl->setFont(font);
    DescTxt->setFont(font);
    for (QLabel* label : Labels) label->setFont(font);
    // The line height is taken after the new font is set, so it follows the font.
    const int lineHeight = NoSuggestionLbl->sizeHint().height();

    SuggestionLayoutInput input;
    input.columns = fill_.Columns();
    input.clientWidth = width();
    input.lineHeight = lineHeight;
    input.labelHeight = Labels[0]->sizeHint().height();
    input.menuButtonWidth = MenuBtn->width();
    input.menuButtonHeight = MenuBtn->height();
    const SuggestionLayout layout = suggestionLayout(input);

    setMinimumWidth(layout.minimumWidth);
    // Minimum and maximum height are both the layout's height, so only the width can be changed by
    // the user, and not below minimumWidth.
    setMinimumHeight(layout.clientHeight);
    setMaximumHeight(layout.clientHeight);
    resize(layout.clientWidth, layout.clientHeight);

    const auto place = [](QWidget* widget, const LabelBox& box) {
        widget->setGeometry(box.left, box.top, box.width, box.height);
    };
    place(DescTxt, layout.description);
    for (int slot = 0; slot < SuggestionFill::kSlots; ++slot) place(Labels[slot], layout.slotBoxes[slot]);
    // This label gets no box from the layout: it keeps its own size and is only moved.
    NoSuggestionLbl->adjustSize();
    NoSuggestionLbl->move(layout.noSuggestionsLeft, layout.noSuggestionsTop);
    place(MenuBtn, layout.menuButton);
    arranging_ = false;
}

void TAssistantForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeLabels();
}

// ---- Menu ------------------------------------------------------------------------------------

void TAssistantForm::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
    event->accept();
}

void TAssistantForm::MenuBtnClick() {
    // Right-aligned at the window's top-right corner.
    const QRect frame = frameGeometry();
    // Polishing first makes sizeHint use the menu's style before its first show.
    PopupMenu1->ensurePolished();
    const int menuWidth = PopupMenu1->sizeHint().width();
    // QRect::right() is left + width - 1: with a frame from x 100 to 499 and a 150-pixel menu, the
    // menu opens at x 350 and its right edge meets the frame's at 500.
    PopupMenu1->popup(QPoint(frame.right() + 1 - menuWidth, frame.top()));
}

void TAssistantForm::PopupMenu1Popup() {
    // Bring Up Main Window is enabled only while the application is minimised; the column checks
    // show the current count.
    Restore1->setEnabled(host_.ApplicationMinimized());
    N3Columns1->setChecked(fill_.Columns() == 3);
    N1Column1->setChecked(fill_.Columns() == 1);
}

void TAssistantForm::Restore1Click() {
    host_.RestoreApplication();
    // With the auto-hide option, restoring the main window also switches the suggestion window
    // off.
    if (host_.ReplaceOptions() & ropt::AutoHideSuggestionWindow) HideTemporarily1Click();
}

void TAssistantForm::HideTemporarily1Click() { SetActive(false); }

void TAssistantForm::NColumnsClick(int columns) {
    fill_.SetColumns(columns);
    ArrangeLabels();
    // The slots are numbered for the layout: fill them again for the new one.
    FillSuggestions();
}

void TAssistantForm::restoreThen(const std::function<void()>& command) {
    Restore1Click();
    // Pending events run between restoring and the command, so the main window is restored before
    // the command opens anything; the hide click is posted after the command returns.
    QCoreApplication::processEvents();
    command();
    host_.PostHideClick();
}

void TAssistantForm::Preferences1Click() {
    restoreThen([this] { host_.EditPreferences(kPreferencesPage); });
}

void TAssistantForm::About1Click() {
    restoreThen([this] { host_.ShowAbout(); });
}

} // namespace tv
