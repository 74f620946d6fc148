#pragma once
// The converter's main window without its widgets: the whole conversion run, the merge rule with
// its counts, the command line and the readers of the source types. It reaches its windows only
// through ConverterUi and shows its message boxes through TMessageDialog components; TMainForm
// inherits it and puts the widgets around it.
//
// Reader contract. Every reader is a member function
//     void ImportXxx(const std::string& sourceFile, const std::string& destFile);
// defined in a file of its own and called from ImportSource (the dispatch by type). It reads the
// whole source (destFile is not used), and for every entry it finds:
//   - makes a std::unique_ptr<TDictionaryItem>, sets the keyword with SetKeyword (which trims
//     and lower-cases), the text, and where the type has them the shortcut, description, flags;
//   - hands it to MergeEntry, which takes it (it drops an empty keyword, cuts one over 255 bytes,
//     and counts; FDestList and the counts are complete once the reader has returned);
//   - reports progress with SetProgressLine2 before it handles the entry (ShowPercent for the
//     readers that show a percentage).
// It may hold the hourglass with Hourglass(Ui()) for its whole run. It ends the run silently
// through ShowErrorMsg (its own message, printed instead when the run is unattended) or
// CheckSizeWarning (the user chose Abort), which raise EAbort. Any other exception (a file
// error, a bad header) ends the run with that exception's message. Files it opens are closed on
// every path out (RAII). A type without its reader yet has a stand-in in PendingReaders.cpp.
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "converter/ConverterUi.h"
#include "store/core/SafeWrite.h"
#include "store/core/TDictionaryList.h"

namespace tv {

class TMessageDialog;

inline constexpr const char* kConverterTitle = "TVCNV - Tavelkorn File Converter";
inline constexpr const char* kSameFileMessage = "Source and Destination files cannot be the same!";
inline constexpr const char* kNotOldDictionaryMessage = " is not a Tavelkorn 3.x file!";
inline constexpr int kSizeWarningLimit = 1000;

// "%d%%" of (index + 1) * 100 div total, computed in 64 bits.
std::string PercentText(int64_t index, int64_t total);

class ConverterRun {
public:
    // componentOwner: the form the message boxes belong to (none without widgets).
    explicit ConverterRun(ConverterUi& ui, QObject* componentOwner = nullptr);
    virtual ~ConverterRun();
    ConverterRun(const ConverterRun&) = delete;
    ConverterRun& operator=(const ConverterRun&) = delete;

    // First show only: the command line; an unattended one posts a click on Start. A bad command
    // line ends the program with status 2 and its message on standard error.
    void FormShow();
    // Reads Ui().Arguments() into FSourceFile, FDestFile, FFileType, FAppendOnly, FUnattended
    // and selects the type; raises ECommandLineError (the fields then as at the start).
    void ParseCommandLine();
    // One conversion run. Never raises: an interactive failure shows in a box with the program's
    // title; an unattended run ends the program (0 with the counts on standard output, 1 with
    // the message on standard error).
    void StartBtnClick();
    // Merges the entry into FDestList by the merge mode and counts it. Entries are queued and
    // merged in keyword order when the reader is done (FlushMerges): a large source in random
    // order then walks the list once instead of jumping around in it. The result, the counts
    // included, is that of merging each entry at once in the order given.
    void MergeEntry(std::unique_ptr<TDictionaryItem> item);
    // Selects the type dialog's button of types 1 to 8; any other type changes nothing: false.
    bool SelectFileType(int type);

    // The readers.
    void ImportOldDictionary(const std::string& sourceFile, const std::string& destFile);
    void ImportDictionary(const std::string& sourceFile, const std::string& destFile);
    void ImportDelimitedText(const std::string& sourceFile, const std::string& destFile, char separator);
    void ImportQuotedText(const std::string& sourceFile, const std::string& destFile);
    void ImportPrdWordList(const std::string& sourceFile, const std::string& destFile);
    void ImportSmartype(const std::string& sourceFile, const std::string& destFile);
    void ImportShortKeys(const std::string& sourceFile, const std::string& destFile);
    void ImportFlashForward(const std::string& sourceFile, const std::string& destFile);

    // Tests put a failing stream between the writer and the destination's temporary file.
    void SetWriteInterposer(StreamInterposer interposer) { writeInterposer_ = std::move(interposer); }

protected:
    ConverterUi& Ui() { return ui_; }
    // Runs the reader of the type; false when the type has none (nothing is then written).
    bool ImportSource(int fileType, const std::string& sourceFile, const std::string& destFile);
    void SetProgressLine2(const std::string& text) { ui_.SetLine2(text); }
    // PercentText of the index-th of total entries on line 2 (only when the percentage changed).
    void ShowPercent(int64_t index, int64_t total);
    // The size warning before the first entry is merged: interactive runs only, when the source's
    // entries plus those of FDestList exceed 1000; any answer but OK raises EAbort.
    void CheckSizeWarning(int64_t sourceEntries);
    // Merges the queued entries into FDestList and counts them.
    void FlushMerges();
    // ErrorMsg with the text, or (unattended) the text kept for standard error; then EAbort.
    [[noreturn]] void ShowErrorMsg(const std::string& text);

    TDictionaryList FDestList;
    int32_t FNotTransferredCount = 0;
    int32_t FUpdatedCount = 0;
    int32_t FAppendedCount = 0;
    std::string FSourceFile;
    std::string FDestFile;
    int32_t FFileType = -1;
    bool FUnattended = false;
    bool FAppendOnly = false;
    bool FShown = false;

    // Kept between runs, as the dialogs keep them.
    bool TypePresetDone = false;
    int FSelectedFileType = 0;            // the type dialog's button; 0: none
    TMergeMode FMergeMode = AppendOpt;    // the merge-mode dialog's button
    std::string FOpenInitialDir;
    std::string FSaveInitialDir;

    TMessageDialog* ErrorMsg;
    TMessageDialog* DoneMsg;
    TMessageDialog* LowMemMsg;
    TMessageDialog* ExceptionMsg;   // the application's handler: the program's title

private:
    enum class Ending { Written, Stopped };
    Ending Convert();
    bool ChooseFiles(std::string& sourceFile, std::string& destFile);
    void PresetFileType(const std::string& sourceFile);
    bool ChooseMergeMode(const std::string& destFile);
    void PrepareDestList(const std::string& sourceFile, const std::string& destFile);
    void WriteDestination(const std::string& destFile);
    int MergeGroup(std::unique_ptr<TDictionaryItem>& first, std::unique_ptr<TDictionaryItem>& last, int32_t count,
                   int cursor);
    std::string DoneText() const;
    void ShowException(const std::string& message);

    ConverterUi& ui_;
    std::unique_ptr<QObject> ownComponents_;   // their owner when no form was given
    std::string unattendedMessage_;            // what ShowErrorMsg kept for standard error
    int64_t shownPercent_ = -1;
    std::vector<std::unique_ptr<TDictionaryItem>> pendingMerges_;   // in the order given
    StreamInterposer writeInterposer_;
};

} // namespace tv
