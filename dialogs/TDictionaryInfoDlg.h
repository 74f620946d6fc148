#pragma once
// Help > Info: the current dictionary's path, its entry count and the header's three
// information lines, which Copy puts on the clipboard.
#include <QDialog>

#include "dialogs/ReportTexts.h"

class QLabel;
class QPushButton;

namespace tv {

class TMessageDialog;

class TDictionaryInfoDlg : public QDialog {
    Q_OBJECT
public:
    TDictionaryInfoDlg(const QString& path, int count, const InfoLines& infoLines,
                       QWidget* parent = nullptr);

    QLabel* DictionaryLbl;
    QLabel* CustomEntriesLbl;
    QLabel* Line1Lbl;
    QLabel* Line2Lbl;
    QLabel* Line3Lbl;
    QPushButton* OKBtn;
    QPushButton* CopyBtn;
    TMessageDialog* LicInfoMsg;

    void CopyBtnClick();

private:
    QString copyText_;
};

// path as the main window holds it, count with the linked entries, the header's lines (cp1252).
void ShowDictionaryInfo(const QString& path, int count, const InfoLines& infoLines,
                        QWidget* parent = nullptr);

} // namespace tv
