#pragma once
// "Alt+Ins Options": the prefix and suffix that Alt+Ins puts around a new keyword.
#include <QDialog>
#include <string>

#include "store/ui/DialogHelp.h"

class QLineEdit;
class QPushButton;

namespace tv {

class TAltInsOptionsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 109;
    static constexpr int kMaxLength = 120;

    explicit TAltInsOptionsDlg(HelpRequest help, QWidget* parent = nullptr);

    QLineEdit* PrefixEdit;
    QLineEdit* SuffixEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
};

// True on OK with both texts (cp1252) exactly as typed; on Cancel they stay.
bool EditAltInsOptions(std::string& prefix, std::string& suffix, const HelpRequest& help);

} // namespace tv
