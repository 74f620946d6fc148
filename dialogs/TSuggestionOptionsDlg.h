#pragma once
// "Suggestion Window Options": the modifiers that go with F1 to F9 in the suggestion window.
#include <QDialog>
#include <cstdint>

#include "store/ui/DialogHelp.h"

class QCheckBox;
class QPushButton;

namespace tv {

class TSuggestionOptionsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 110;

    explicit TSuggestionOptionsDlg(HelpRequest help, QWidget* parent = nullptr);

    QCheckBox* CtrlChk;
    QCheckBox* AltChk;
    QCheckBox* ShiftChk;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
};

// shiftState: Shift 1, Alt 2, Ctrl 4. On OK it is rebuilt from the boxes alone (other bits go);
// on Cancel it stays.
bool EditSuggestionShortcutKeys(uint8_t& shiftState, const HelpRequest& help);

} // namespace tv
