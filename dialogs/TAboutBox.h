#pragma once
// The About box, which also serves as the start-up splash: the first call of a run records the
// program's folder in the registry and shows the box without its button for about three
// seconds, or, on a version of the system that is refused, the report instead; later calls show
// it modally with its OK button while the main window is out of the way.
#include <QDialog>

#include "store/ui/DialogHelp.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tv {

class AboutBoxHost;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1;
    static constexpr uint32_t kSplashMs = 3000;
    static constexpr uint32_t kSplashStepMs = 500;

    explicit TAboutBox(HelpRequest help, QWidget* parent = nullptr);

    QFrame* MainPnl;
    QLabel* ProductName;
    QLabel* TMLbl;
    QLabel* VersionLbl;
    QFrame* Bevel1;
    QPushButton* OKButton;

    // The product name's hint, shown once the name was double-clicked.
    void SetVersionHint(const QString& hint) { versionHint_ = hint; }
    // Without the button, in the window-text colour, cut to the part above the bevel.
    void MakeSplash();

    void FormCreate();
    void FormShow();
    void ProductNameDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString versionHint_;
};

// The start-up call (the first of the run): false when the start is refused, which also asks
// the host to close. Every later call shows the box modally and returns true. quiet tells
// which call the caller means; the host's AboutBoxStarted decides.
bool ShowAboutBox(AboutBoxHost& host, bool quiet, QWidget* parent = nullptr);

} // namespace tv
