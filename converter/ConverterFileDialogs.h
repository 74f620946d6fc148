#pragma once
// The converter's open and save dialogs.
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace tv {

inline constexpr const char* kOpenDialogFilter =
    "*.tpf, *.tvf, *.txt,*.abr, *.___|*.tvf;*.txt;*.tpf;*.abr;*.___|Text Files (*.txt)|*.txt|"
    "Tavelkorn Files (*.tpf)|*.tpf|Abbreviate! Files (*.abr)|*.abr|All files (*.*)|*.*";
inline constexpr const char* kSaveDialogFilter = "Tavelkorn File (*.tpf)|*.tpf";

// Qt name filters from descriptions and patterns separated by bars. Names on this system are
// case-sensitive, so each pattern comes in upper case too, and "*.*" also as "*" (names without
// a dot). The dialogs show only the descriptions.
QStringList NameFiltersOf(const QString& barFilter);

// "Select Source File To Convert": an existing file.
QFileDialog* MakeOpenDialog(QWidget* parent);
// "Specify the Destination Tavelkorn Dictionary ": adds .TPF to a name without an extension and
// asks nothing about an existing file.
QFileDialog* MakeSaveDialog(QWidget* parent);

} // namespace tv
