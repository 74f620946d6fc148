#pragma once
// "Tavelkorn File Conversion Status": what the run does (line 1) and how far it got (line 2).
// Application-modal while shown, without title-bar buttons; it cannot be closed by the user and
// grabs no pointer. Line 2 comes for every entry, so it is only stored, and the latest text is
// shown, with pending events processed, at most every 50 ms (and on SetLine1).
#include <QDialog>
#include <QElapsedTimer>

class QLabel;

namespace tv {

class TProgressDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 50;

    explicit TProgressDlg(QWidget* parent = nullptr);

    void SetLine1(const QString& text);
    void SetLine2(const QString& text);
    void ClearLines();

    QLabel* Msg1;
    QLabel* Msg2;

public slots:
    void reject() override {}   // Esc does not close it

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();

    QString line2_;
    QElapsedTimer sinceRefresh_;
};

} // namespace tv
