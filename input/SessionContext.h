#pragma once
// What an input session works with besides its text and its steps.
#include <string>

namespace tv {

class DateFormats;
class IniFile;
class SessionUi;
class TclEvaluator;

struct SessionContext {
    SessionUi& ui;
    TclEvaluator& tcl;
    const DateFormats& dates;
    std::string currentFile;   // the current dictionary file (a file-system path), empty for none
    IniFile* ini = nullptr;    // [PreviewDlg] SessionFolder; none: reads empty, not written
};

} // namespace tv
