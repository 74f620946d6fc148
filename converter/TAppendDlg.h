#pragma once
// The merge-mode dialog: how a source merges into a destination that already exists. The run
// sets its caption.
#include <QDialog>

#include "converter/ConverterUi.h"

class QPushButton;
class QRadioButton;

namespace tv {

class TAppendDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAppendDlg(QWidget* parent = nullptr);

    TMergeMode Mode() const;
    void SetMode(TMergeMode mode);

    QRadioButton* AppendOpt;
    QRadioButton* UpdateOpt;
    QRadioButton* OverwriteOpt;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace tv
