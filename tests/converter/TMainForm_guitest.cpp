// The real forms, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "converter/ConverterFileDialogs.h"
#include "converter/TAppendDlg.h"
#include "converter/TFileTypeDlg.h"
#include "converter/TMainForm.h"
#include "converter/TProgressDlg.h"
#include "platform/Help.h"
#include "platform/InstalledService.h"
#include "store/core/PathUtils.h"
#include "tests/converter/ConverterFixtures.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;
using tv::converter::TMainForm;

namespace {

// Records the help file of every ShowDefaultTopic call instead of opening it. installed_ is
// declared after files, so it is built once files exists.
class RecordingHelp : public Help {
public:
    std::vector<std::string> files;
    void ShowDefaultTopic(const std::string& helpFile) override { files.push_back(helpFile); }

private:
    InstalledService<Help> installed_{*this};
};

// As the user types a name into the dialog's file-name box.
void typeFileName(QFileDialog* dialog, const std::string& path) {
    // Finds the name box by the object name that Qt's widget-based file dialog gives it. ASSERT_NE
    // returns from this function when the box is missing.
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(path));
}

bool noTitleBarButtons(const QWidget& w) {
    // True when the window asks for customised decorations and leaves out the close button, so its
    // title bar offers no way to close it.
    return w.windowFlags().testFlag(Qt::CustomizeWindowHint) && !w.windowFlags().testFlag(Qt::WindowCloseButtonHint);
}

// Waits (processing events) until the form closed; false after the timeout.
bool waitUntilClosed(TMainForm& form, int timeoutMs = 10000) {
    // Set by the form's Closed signal. Events are processed in slices of at most 20 ms, so the
    // flag is seen soon after the form closes.
    bool closed = false;
    QObject::connect(&form, &TMainForm::Closed, [&] { closed = true; });
    QElapsedTimer clock;
    clock.start();
    while (!closed && clock.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return closed;
}

} // namespace

TEST(ConverterForms, CaptionsAndTheTypeDialogsOkButton) {
    TMainForm form({});
    EXPECT_EQ(form.windowTitle(), "Tavelkorn File Converter");
    EXPECT_EQ(form.StartBtn->text(), "&Start");
    EXPECT_TRUE(form.StartBtn->isDefault());
    EXPECT_EQ(form.FileTypeDlg()->windowTitle(), "Source File Type");
    EXPECT_EQ(form.ProgressDlg()->windowTitle(), "Tavelkorn File Conversion Status");
    EXPECT_EQ(form.OpenDialog1()->windowTitle(), "Select Source File To Convert");
    EXPECT_EQ(form.SaveDialog1()->windowTitle(), "Specify the Destination Tavelkorn Dictionary ");
    EXPECT_EQ(form.SaveDialog1()->defaultSuffix(), "TPF");
    EXPECT_TRUE(form.SaveDialog1()->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(form.OpenDialog1()->fileMode(), QFileDialog::ExistingFile);

    TFileTypeDlg& types = *form.FileTypeDlg();
    EXPECT_EQ(types.AbbreviateOpt->text(), "&5.  Text Format: \"Keyword\", \"Text\"");
    // Type buttons are numbered as the file types are, so the Flash Forward option is button 9.
    EXPECT_EQ(types.WinFlashOpt, types.TypeButton(9));
    // Nothing is selected at first: the type is 0, and OK stays disabled until a type button is
    // clicked.
    EXPECT_EQ(types.SelectedType(), 0);
    EXPECT_FALSE(types.OKBtn->isEnabled());
    types.IniOpt->click();
    EXPECT_TRUE(types.OKBtn->isEnabled());
    EXPECT_EQ(types.SelectedType(), 4);
    // SetSelectedType(0) clears the choice again.
    types.SetSelectedType(0);
    EXPECT_EQ(types.SelectedType(), 0);

    TAppendDlg& append = *form.AppendDlg();
    EXPECT_EQ(append.Mode(), AppendOpt);
    append.OverwriteOpt->click();
    EXPECT_EQ(append.Mode(), OverwriteOpt);
    EXPECT_TRUE(noTitleBarButtons(append));

    TProgressDlg& progress = *form.ProgressDlg();
    EXPECT_TRUE(noTitleBarButtons(progress));
    EXPECT_EQ(progress.windowModality(), Qt::ApplicationModal);
    progress.show();
    // The progress dialog refuses close and ignores reject, so neither the window manager nor
    // Escape can hide it during a run; only hide does.
    EXPECT_FALSE(progress.close());
    progress.reject();
    EXPECT_TRUE(progress.isVisible());
    progress.hide();
}

TEST(ConverterForms, FileDialogFiltersMatchBothCases) {
    // Each pattern is listed in lower and upper case, so names with upper-case extensions show up
    // too.
    EXPECT_EQ(NameFiltersOf(kSaveDialogFilter), QStringList{"Tavelkorn File (*.tpf) (*.tpf *.TPF)"});
    const QStringList open = NameFiltersOf(kOpenDialogFilter);
    ASSERT_EQ(open.size(), 5);
    EXPECT_EQ(open[0], "*.tpf, *.tvf, *.txt,*.abr, *.___ (*.tvf *.TVF *.txt *.TXT *.tpf *.TPF *.abr *.ABR *.___)");
    EXPECT_EQ(open[4], "All files (*.*) (*.* *)");
}

TEST(ConverterForms, ProgressShowsTheLatestSecondLineAtMostEvery50Ms) {
    TProgressDlg progress;
    progress.SetLine2("1%");
    EXPECT_EQ(progress.Msg2->text(), "1%");
    // Within the refresh interval after "1%", "2%" and "3%" are held back.
    progress.SetLine2("2%");
    progress.SetLine2("3%");
    EXPECT_EQ(progress.Msg2->text(), "1%");
    progress.SetLine1("Writing");
    EXPECT_EQ(progress.Msg1->text(), "Writing");
    EXPECT_EQ(progress.Msg2->text(), "3%");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < TProgressDlg::kRefreshMs + 10) QApplication::processEvents(QEventLoop::AllEvents, 5);
    // Once kRefreshMs has passed, plus 10 ms of slack, a new second line shows at once.
    progress.SetLine2("4%");
    EXPECT_EQ(progress.Msg2->text(), "4%");
    progress.ClearLines();
    EXPECT_EQ(progress.Msg1->text(), "");
    EXPECT_EQ(progress.Msg2->text(), "");
}

TEST(ConverterForms, AnInteractiveRunThroughTheRealDialogs) {
    TempDir dir;
    writeFile(dir.file("words.txt"), "hello\tHello\r\nbye\tBye\r\n");
    RecordingDialogPresenter boxes;
    // Every message box is answered OK, and the text it showed is recorded for the check below.
    boxes.answer(mrOk);
    TMainForm form({});
    QString proposed, typeLabel;
    int presetType = -1;
    // Each handler is keyed by window title and runs when that modal dialog shows during the click
    // below. StartBtn->click() returns only after the whole run.
    whenModalShows("Select Source File To Convert", [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        typeFileName(dialog, dir.file("words.txt"));
        static_cast<QDialog*>(dialog)->accept();   // as the Open or Save button does
    });
    whenModalShows("Source File Type", [&](QWidget* w) {
        auto* dialog = qobject_cast<TFileTypeDlg*>(w);
        presetType = dialog->SelectedType();
        typeLabel = dialog->FileLbl->text();
        dialog->OKBtn->click();
    });
    whenModalShows("Specify the Destination Tavelkorn Dictionary ", [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        proposed = dialog->selectedFiles().value(0);
        static_cast<QDialog*>(dialog)->accept();   // as the Open or Save button does
    });
    form.show();
    form.StartBtn->click();
    // The type dialog came with type 3 already selected for this tab-separated .txt source.
    EXPECT_EQ(presetType, 3);
    EXPECT_EQ(typeLabel.toStdString(), dir.file("words.txt"));
    // The proposed destination is the source's name with its extension replaced by the default
    // suffix TPF, in upper case.
    EXPECT_EQ(proposed.toStdString(), dir.file("words.TPF"));
    EXPECT_EQ(boxes.shownTexts(), QStringList{"2 entries were appended\n0 entries were updated\n0 entries were not transferred"});
    EXPECT_EQ(loadDictionary(dir.file("words.TPF")).entries.size(), 2u);
    // After the run, the main window stays open, the progress dialog is hidden and no override
    // cursor is left.
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.ProgressDlg()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ConverterForms, AnUnattendedRunClosesTheWindowWithItsStatus) {
    TempDir dir;
    writeFile(dir.file("list.txt"), "a=1\n");
    {
        // Given a file type, a source and a destination, the form runs unattended once shown and
        // closes itself. The block destroys it before the next form is made.
        TMainForm form({"/FILETYPE=4", dir.file("list.txt"), dir.file("list.tpf")});
        form.show();
        ASSERT_TRUE(waitUntilClosed(form));
        EXPECT_EQ(form.ExitStatus(), 0);
        EXPECT_EQ(loadDictionary(dir.file("list.tpf")).entries.size(), 1u);
    }
    TMainForm refused({"/FILETYPE=4", dir.file("missing.txt"), dir.file("x.tpf")});
    refused.show();
    ASSERT_TRUE(waitUntilClosed(refused));
    // A missing source is a command-line error, so the status is 2.
    EXPECT_EQ(refused.ExitStatus(), 2);
}

TEST(ConverterForms, EveryHelpRequestOpensTheConvertersHelpFile) {
    RecordingHelp help;
    TMainForm form({});
    form.HelpBtn->click();
    form.FileTypeDlg()->HelpBtn->click();
    // Help opens Tvcnv.chm in the program's folder, from the main form and from the type dialog
    // alike.
    const std::string file = JoinPath(GetProgramDir(), "Tvcnv.chm");
    EXPECT_EQ(help.files, (std::vector<std::string>{file, file}));
}
