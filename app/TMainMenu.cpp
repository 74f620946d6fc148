/*
 * Builds the main window's menu bar (File, Dictionary, Shortcuts, Help) and three free-standing
 * popup menus. It keeps a pointer to every menu and command in the public fields of TMainMenu, so
 * the window can connect and update them. Every command is made through item(), in the order it
 * appears on screen. Menus added to bar belong to bar, popups to owner, and each action to its
 * menu, so Qt deletes them with their parents; TMainMenu itself deletes nothing.
 * HistoryItemCaption builds the caption of a file-history entry.
 */
#include "app/TMainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tv {
namespace {

// Appends one command to the end of menu, so call order is menu order. An empty shortcut (the
// default) sets none. Passing enabled false greys the command out, as for the history heading and
// the commands marked kLater.
QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {}, bool enabled = true) {
    QAction* action = menu->addAction(caption);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    action->setEnabled(enabled);
    return action;
}

constexpr bool kLater = false;   // a command of a part of the program still to come

} // namespace

TMainMenu::TMainMenu(QMenuBar* bar, QWidget* owner) {
    File1 = bar->addMenu(QStringLiteral("&File"));
    New1 = item(File1, QStringLiteral("&New"));
    AddFile1 = item(File1, QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = item(File1, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAs1 = item(File1, QStringLiteral("Save &As..."));
    CloseFile1 = item(File1, QStringLiteral("&Close"));
    File1->addSeparator();
    Preferences1 = item(File1, QStringLiteral("&Preferences..."));
    PrinttoFile1 = item(File1, QStringLiteral("Print to &File..."));
    Copyto1 = item(File1, QStringLiteral("Cop&y to..."));
    File1->addSeparator();
    RunFileConverter1 = item(File1, QStringLiteral("&Run File Converter"));
    TclScript1 = item(File1, QStringLiteral("&Tcl Script..."), QKeySequence(Qt::Key_F9));
    File1->addSeparator();
    Exit1 = item(File1, QStringLiteral("E&xit"));
    File1->addSeparator();
    // This is the last entry of the File menu when the constructor returns, so entries appended
    // later with addAction land below it.
    FileHistory1 = item(File1, QStringLiteral("File History:"), {}, false);

    Dictionary1 = bar->addMenu(QStringLiteral("&Dictionary"));
    Add1 = item(Dictionary1, QStringLiteral("&Add..."), QKeySequence(Qt::Key_Insert));
    Modify1 = item(Dictionary1, QStringLiteral("&Modify..."), QKeySequence(Qt::Key_F2));
    Dictionary1->addSeparator();
    Remove1 = item(Dictionary1, QStringLiteral("&Remove (Cut)"));
    Copy1 = item(Dictionary1, QStringLiteral("&Copy"));
    Paste1 = item(Dictionary1, QStringLiteral("&Paste"));
    Duplicate1 = item(Dictionary1, QStringLiteral("&Duplicate"), QKeySequence(Qt::ALT | Qt::Key_Insert));
    Dictionary1->addSeparator();
    Find1 = item(Dictionary1, QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    SearchAgain1 = item(Dictionary1, QStringLiteral("Search Agai&n"), QKeySequence(Qt::Key_F3));
    Dictionary1->addSeparator();
    View1 = item(Dictionary1, QStringLiteral("&Viewer..."), {}, false);
    // Hidden as well as disabled, so it takes no room in the menu while its pointer stays usable.
    View1->setVisible(false);
    ShowShortcuts1 = item(Dictionary1, QStringLiteral("&Show Shortcuts"));
    // Checkable: each trigger flips its checked state before triggered() is emitted, so handlers
    // read the new state.
    ShowShortcuts1->setCheckable(true);
    EnableLinks1 = item(Dictionary1, QStringLiteral("&Enable Links"), {}, kLater);
    ShowTextToTypeBox1 = item(Dictionary1, QStringLiteral("Show Te&xt to Type Box"));
    ShowTextToTypeBox1->setCheckable(true);
    Dictionary1->addSeparator();
    Info1 = item(Dictionary1, QStringLiteral("&Info"));
    Dictionary1->addSeparator();
    Refresh1 = item(Dictionary1, QStringLiteral("Refres&h"));

    Tools1 = bar->addMenu(QStringLiteral("&Shortcuts"));
    Preferences2 = item(Tools1, QStringLiteral("&Edit..."));
    // Unlike the other separators, this one is stored. It is the last entry of the Shortcuts menu
    // when the constructor returns.
    ShortcutsSeparator = Tools1->addSeparator();

    Help1 = bar->addMenu(QStringLiteral("&Help"));
    Contents1 = item(Help1, QStringLiteral("&Contents ..."));
    HowtoGuide1 = item(Help1, QStringLiteral("How to &Guide ..."));
    WarrantyandLicenseAgreement1 = item(Help1, QStringLiteral("&Warranty and License Agreement"));
    Help1->addSeparator();
    Statistics1 = item(Help1, QStringLiteral("&Statistics..."));
    ViewConfiguration1 = item(Help1, QStringLiteral("Syste&m Configuration ..."));
    Help1->addSeparator();
    About1 = item(Help1, QStringLiteral("&About..."));

    // Not attached to the bar. It is parented to owner, so it is deleted with the window and shown
    // by whoever pops it up.
    DictionaryPopup = new QMenu(owner);
    OpenFile2 = item(DictionaryPopup, QStringLiteral("&Open File..."));
    SaveFile2 = item(DictionaryPopup, QStringLiteral("Save File"));
    CloseFile2 = item(DictionaryPopup, QStringLiteral("&Close File"));
    RefreshFile2 = item(DictionaryPopup, QStringLiteral("Refres&h File"));
    DictionaryPopup->addSeparator();
    Add2 = item(DictionaryPopup, QStringLiteral("&Add..."));
    Modify2 = item(DictionaryPopup, QStringLiteral("&Modify..."));
    Remove2 = item(DictionaryPopup, QStringLiteral("&Remove (Cut)"));
    Copy2 = item(DictionaryPopup, QStringLiteral("&Copy"));
    Paste2 = item(DictionaryPopup, QStringLiteral("&Paste"));
    Duplicate2 = item(DictionaryPopup, QStringLiteral("&Duplicate"));
    DictionaryPopup->addSeparator();
    ShowShortcuts2 = item(DictionaryPopup, QStringLiteral("Sho&w Shortcuts"));
    ShowShortcuts2->setCheckable(true);

    TrayPopupMenu = new QMenu(owner);
    TrayOpenOpt = item(TrayPopupMenu, QStringLiteral("Open Tavelkorn"));
    TrayCloseOpt = item(TrayPopupMenu, QStringLiteral("Close Tavelkorn"));

    // Also owned by owner; it holds only the two recording commands.
    TrayPopupMenu2 = new QMenu(owner);
    Tray2StopRecording = item(TrayPopupMenu2, QStringLiteral("Stop Recording"));
    Tray2CancelRecording = item(TrayPopupMenu2, QStringLiteral("Cancel Recording"));
}

// Example: number 3 and path C:\Docs\A&B.dic give "&3 C:\Docs\A&&B.dic", shown as "3
// C:\Docs\A&B.dic" with 3 as the accelerator. Only the character after the leading & is the
// accelerator, so for number 12 it is 1.
QString HistoryItemCaption(int number, const QString& path) {
    QString shown = path;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

} // namespace tv
