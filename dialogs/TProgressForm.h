#pragma once
// The progress window of long dictionary loads and saves: a bar that the dictionary reader and
// writer drive, and a label under it. It shows without being modal and without border icons,
// centred on the screen with the hourglass cursor; the user cannot close it, it goes when its
// owner destroys it.
#include <QDialog>

#include "store/ui/ProgressWindow.h"

class QLabel;
class QProgressBar;

namespace tv {

class TProgressForm : public QDialog, public ProgressWindow {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* parent = nullptr);

    QProgressBar* ProgressBar;
    QLabel* Label1;

    void setRange(int minimum, int maximum) override;
    void setPosition(int position) override;
    void processEvents() override;
    void SetLabel(const QString& text) override;
    void ShowProgress() override;

public slots:
    void reject() override {}   // Esc does not end a load halfway

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tv
