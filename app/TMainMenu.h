#pragma once
// The main window's menus: the main menu with its File, Dictionary, Shortcuts and Help menus,
// and the notification-area icon's menu. Captions, accelerators and shortcut keys are the
// program's; the window connects the commands. Commands that are not built yet stand disabled.
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

namespace tv {

struct TMainMenu {
    // Builds the menus into bar; the tray menu belongs to owner.
    TMainMenu(QMenuBar* bar, QWidget* owner);

    QMenu* File1;
    QAction* New1;
    QAction* AddFile1;     // "&Open..."
    QAction* Save1;
    QAction* SaveAs1;
    QAction* CloseFile1;
    QAction* Preferences1;
    QAction* PrinttoFile1;
    QAction* Copyto1;
    QAction* RunFileConverter1;
    QAction* TclScript1;
    QAction* Exit1;
    QAction* FileHistory1;   // "File History:", disabled; the history items follow it

    QMenu* Dictionary1;
    QAction* Add1;
    QAction* Modify1;
    QAction* Remove1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* Duplicate1;
    QAction* Find1;
    QAction* SearchAgain1;
    QAction* View1;          // hidden and disabled
    QAction* ShowShortcuts1;
    QAction* EnableLinks1;
    QAction* ShowTextToTypeBox1;
    QAction* Info1;
    QAction* Refresh1;

    QMenu* Tools1;           // "&Shortcuts"
    QAction* Preferences2;   // "&Edit..."
    QAction* ShortcutsSeparator;

    QMenu* Help1;
    QAction* Contents1;
    QAction* HowtoGuide1;
    QAction* WarrantyandLicenseAgreement1;
    QAction* Statistics1;
    QAction* ViewConfiguration1;
    QAction* About1;

    // The grid's popup menu.
    QMenu* DictionaryPopup;
    QAction* OpenFile2;
    QAction* SaveFile2;
    QAction* CloseFile2;
    QAction* RefreshFile2;
    QAction* Add2;
    QAction* Modify2;
    QAction* Remove2;
    QAction* Copy2;
    QAction* Paste2;
    QAction* Duplicate2;
    QAction* ShowShortcuts2;

    QMenu* TrayPopupMenu;
    QAction* TrayOpenOpt;
    QAction* TrayCloseOpt;

    // The icon's menu while keystrokes are recorded.
    QMenu* TrayPopupMenu2;
    QAction* Tray2StopRecording;
    QAction* Tray2CancelRecording;
};

// A history item's caption: "&" + number + " " + the path, with every "&" of the path doubled so
// that it shows as it is.
QString HistoryItemCaption(int number, const QString& path);

} // namespace tv
