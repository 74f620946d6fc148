#pragma once
// "Source File Type": nine buttons, one per source type, for the file shown above them. OK is
// disabled until a button is clicked (the run enables it when it presets one).
#include <QDialog>
#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tv {

class TFileTypeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFileTypeDlg(QWidget* parent = nullptr);

    // The button of a type (1 to 9).
    QRadioButton* TypeButton(int type) const { return buttons_.at(static_cast<size_t>(type - 1)); }
    // The type whose button is selected; 0: none.
    int SelectedType() const;
    // Selects the type's button; 0 (or any number without a button) selects none.
    void SetSelectedType(int type);
    // Enables OKBtn: the handler of every type button.
    void OptClick();

    QLabel* Label1;
    QLabel* FileLbl;
    QRadioButton* TV3Opt;
    QRadioButton* Tv5Opt;
    QRadioButton* TabTextOpt;
    QRadioButton* IniOpt;
    QRadioButton* AbbreviateOpt;
    QRadioButton* PrdOpt;
    QRadioButton* SmartypeOpt;
    QRadioButton* ShortKeysOpt;
    QRadioButton* WinFlashOpt;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

private:
    QButtonGroup* group_;
    std::array<QRadioButton*, 9> buttons_{};
};

} // namespace tv
