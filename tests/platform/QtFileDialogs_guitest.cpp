/*
 * Drives QtFileDialogs::run through a real QFileDialog. whenModalShows registers a callback for
 * the modal window with the given title; the callback reads what the dialog shows, types a name,
 * and then accepts or closes the dialog. run's return value is then compared with the expected
 * path or std::nullopt, so the callback is registered before run is called.
 */
#include "platform/QtFileDialogs.h"

#include <QDir>
#include <QLineEdit>
#include <QFileDialog>
#include <gtest/gtest.h>

#include "tests/support/ModalDriver.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

// What the user types into the name box.
void typeFileName(QFileDialog* dialog, const QString& name) {
    // The name box is found by its Qt object name; ASSERT_NE fails the test and returns only from
    // this helper.
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

// Both tests share this request: two filters, a default suffix of "TPF" and the temporary folder
// as the starting folder.
FileDialogRequest dictionaryRequest(FileDialogRequest::Kind kind, const QString& title, const std::string& folder) {
    FileDialogRequest r;
    r.kind = kind;
    r.title = title;
    r.filters = {"Dictionaries (*.tpf *.TPF)", "AutoBackups (*.~tp *.~TP)"};
    r.defaultSuffix = "TPF";
    r.initialFolder = QString::fromStdString(folder);
    return r;
}

TEST(QtFileDialogs, OpenShowsTheRequestAndReturnsTheChosenFile) {
    TempDir dir;
    writeFile(dir.file("MYDICT.TPF"), "x");
    QtFileDialogs dialogs;
    FileDialogRequest request = dictionaryRequest(FileDialogRequest::Kind::Open, "Open Dictionary", dir.path());
    // Index 1 picks the second filter, so the check below shows that the request's index is
    // applied rather than the dialog's first filter.
    request.filterIndex = 1;
    QStringList shownFilters;
    QString shownFilter, shownFolder;
    whenModalShows("Open Dictionary", [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shownFilters = dialog->nameFilters();
        shownFilter = dialog->selectedNameFilter();
        shownFolder = dialog->directory().absolutePath();
        typeFileName(dialog, "MYDICT.TPF");
        static_cast<QDialog*>(dialog)->accept();   // public there
    });
    // Accepting with a typed name gives that file's absolute path in the starting folder.
    EXPECT_EQ(dialogs.run(request), QString::fromStdString(dir.file("MYDICT.TPF")));
    EXPECT_EQ(shownFilters, request.filters);
    EXPECT_EQ(shownFilter, request.filters.at(1));
    EXPECT_EQ(shownFolder, QDir(QString::fromStdString(dir.path())).absolutePath());
}

TEST(QtFileDialogs, SaveAddsTheDefaultSuffixAndCancelReturnsNothing) {
    TempDir dir;
    QtFileDialogs dialogs;
    FileDialogRequest request = dictionaryRequest(FileDialogRequest::Kind::Save, "Save Dictionary", dir.path());
    // The suggested name must already be in the name box before the user types.
    request.fileName = "MYDICT.TPF";
    QString offered;
    whenModalShows("Save Dictionary", [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        typeFileName(dialog, "new");
        static_cast<QDialog*>(dialog)->accept();   // public there
    });
    // Typing "new" with no suffix and accepting yields new.TPF: the default suffix is appended.
    EXPECT_EQ(dialogs.run(request), QString::fromStdString(dir.file("new.TPF")));
    EXPECT_EQ(offered, "MYDICT.TPF");

    // Closing the window instead of accepting counts as a cancel, so run gives std::nullopt.
    whenModalShows("Save Dictionary", [](QWidget* w) { closeWindow(w); });
    EXPECT_EQ(dialogs.run(request), std::nullopt);
}

} // namespace
} // namespace tv::test
