/*
 * Lays out the About box at fixed pixel positions on a raised panel and runs it either as a modal
 * About box or as the start-up splash. ShowAboutBox chooses by the host's AboutBoxStarted flag. On
 * the first call it writes the program folder to the registry, shows the box without blocking and
 * strips it to a splash with MakeSplash. It then either waits out kSplashMs while events are
 * processed or, for a refused system version, hands the refusal report to the host and asks it to
 * close. Later calls hide a visible main window around RunModal and show it again afterwards.
 * FormShow centres the product name on each show and places the TM label beside it.
 */
#include "dialogs/TAboutBox.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "dialogs/AboutBoxHost.h"
#include "dialogs/ReportTexts.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Registry.h"
#include "store/ui/ModalRun.h"
#include "store/ui/OverrideCursorGuard.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

constexpr int kFormWidth = 380;
constexpr int kPanelMargin = 8;
constexpr int kBevelTop = 104;
constexpr int kBevelHeight = 2;
// Nothing stands below the bevel: the panel ends a margin under it.
constexpr int kPanelHeight = kBevelTop + kBevelHeight + kPanelMargin;
constexpr int kButtonHeight = 25;
const QColor kProductBlue(0, 0, 255);
const char* const kRegistryKey = "Software\\Tavelkorn for Windows\\Tavelkorn 10.x";
const char* const kProgramDirValue = "TV8PATH";
const QString kSplashCaption = QStringLiteral("Initializing Tavelkorn . . .");
const QString kRefusalCaption = QStringLiteral("Unable to attach to Windows Keyboard DLL");

QLabel* productLabel(const QString& text, int pointSizeStep, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // Clamped at 1 so that a negative step on a small font, as with the TM label's -3, never asks
    // for a point size of 0 or below.
    font.setPointSize(std::max(1, font.pointSize() + pointSizeStep));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kProductBlue);
    label->setPalette(palette);
    label->adjustSize();
    return label;
}

} // namespace

TAboutBox::TAboutBox(HelpRequest help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("About ") + kAboutProductName);
    ConnectHelp(*this, nullptr, kHelpContext, std::move(help));

    MainPnl = new QFrame(this);
    MainPnl->setFrameStyle(QFrame::Panel | QFrame::Raised);
    MainPnl->setLineWidth(2);
    // The panel is 380 - 16 = 364 pixels wide and 104 + 2 + 8 = 114 high, placed 8 pixels in from
    // the top left.
    MainPnl->setGeometry(kPanelMargin, kPanelMargin, kFormWidth - 2 * kPanelMargin, kPanelHeight);
    ProductName = productLabel(kAboutProductName, 8, MainPnl);
    ProductName->setAlignment(Qt::AlignCenter);
    ProductName->move(0, 20);
    // A QLabel has no double-click signal, so the filter routes its double-clicks to eventFilter,
    // which sets the version hint as the tooltip.
    ProductName->installEventFilter(this);
    TMLbl = productLabel(QStringLiteral("TM"), -3, MainPnl);
    VersionLbl = productLabel(QString(), 6, MainPnl);
    VersionLbl->setAlignment(Qt::AlignCenter);
    VersionLbl->move(2, 60);
    Bevel1 = new QFrame(MainPnl);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(8, kBevelTop, MainPnl->width() - 16, kBevelHeight);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setDefault(true);
    // The button sits one margin below the panel. The panel's bottom() is 8 + 114 - 1 = 121, so
    // the button's top is 130, and setFixedSize then makes the form 130 + 25 + 8 = 163 high.
    OKButton->setGeometry((kFormWidth - 75) / 2, MainPnl->geometry().bottom() + 1 + kPanelMargin, 75, kButtonHeight);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(kFormWidth, OKButton->geometry().bottom() + 1 + kPanelMargin);
    FormCreate();
}

void TAboutBox::FormCreate() {
    VersionLbl->setText(kAboutVersion);
    // The label spans the panel less 2 pixels at each side, so AlignCenter centres the version in
    // the panel. The height is taken after setText so the size hint fits the new text.
    VersionLbl->setGeometry(2, VersionLbl->y(), MainPnl->width() - 4, VersionLbl->sizeHint().height());
}

void TAboutBox::FormShow() {
    ProductName->adjustSize();
    // After adjustSize the label is only as wide as its text, so this centres it in the panel. It
    // runs from showEvent each time the box is shown.
    ProductName->move((MainPnl->width() - ProductName->width()) / 2, ProductName->y());
    // TM starts 4 pixels past the name's right edge, at the name's top.
    TMLbl->move(ProductName->geometry().right() + 1 + 4, ProductName->y());
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ProductName && event->type() == QEvent::MouseButtonDblClick) ProductNameDblClick();
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::ProductNameDblClick() { ProductName->setToolTip(versionHint_); }

void TAboutBox::MakeSplash() {
    OKButton->hide();
    for (QLabel* label : {ProductName, VersionLbl, TMLbl}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));
        label->setPalette(palette);
    }
    // The panel is cut to 8 pixels below the bevel's top (104 + 8 = 112 high), and the form to 8 +
    // 112 + 8 = 128. The bevel itself is hidden, so only the name and version remain.
    MainPnl->resize(MainPnl->width(), Bevel1->y() + 8);
    setFixedSize(width(), MainPnl->y() + MainPnl->height() + 8);
    Bevel1->hide();
}

bool ShowAboutBox(AboutBoxHost& host, bool /*quiet*/, QWidget* parent) {
    // AboutBoxStarted is set only after the box is gone, so the first call of a run is the
    // start-up call whatever quiet says, even when the start is refused.
    const bool startup = !host.AboutBoxStarted;
    bool started = true;
    {
        TAboutBox box([&host](int context) { host.HelpContext(context); }, parent);
        if (startup) host.RegistryService().WriteString(kRegistryKey, kProgramDirValue, host.ProgramDir());
        const SystemVersion version = host.DesktopService().systemVersion();
        box.SetVersionHint(VersionHintText(version));
        CenterForm(box);
        if (!startup) {
            const bool wasVisible = host.MainWindowVisible();
            if (wasVisible) host.HideMainWindow();
            // The main window is shown again only if it was visible before, so a hidden main
            // window stays hidden after the box closes.
            RunModal(box);
            if (wasVisible) host.ShowMainWindowAgain();
        } else {
            // The hourglass cursor stays until the end of this branch, through the whole splash
            // wait or the refusal report.
            OverrideCursorGuard hourglass(crHourGlass);
            box.show();
            box.MakeSplash();
            if (!RefusesToStart(version)) {
                box.setWindowTitle(kSplashCaption);
                Clock& clock = host.ClockService();
                const uint32_t start = clock.tickCount();
                // With 3000 ms in steps of 500 ms the loop runs roughly six times, adding " ." to
                // the title each time. processEvents keeps the box painted while the thread
                // sleeps.
                while (elapsedTicks(start, clock.tickCount()) < TAboutBox::kSplashMs) {
                    QApplication::processEvents();
                    clock.sleepMs(TAboutBox::kSplashStepMs);
                    box.setWindowTitle(box.windowTitle() + QStringLiteral(" ."));
                }
            } else {
                // The report takes the place of the splash. RequestClose asks the host to shut
                // down, and the false result tells the caller that the start was refused.
                host.ShowReportWindow(kRefusalCaption, RefusalReportText(version.major, version.minor), QString());
                host.RequestClose();
                started = false;
            }
        }
    }
    host.AboutBoxStarted = true;
    return started;
}

} // namespace tv
