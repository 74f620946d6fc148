#include "converter/ConverterRun.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "converter/ConverterCommandLine.h"
#include "converter/ConverterFiles.h"
#include "store/core/Exceptions.h"
#include "store/core/Cp1252.h"
#include "store/core/PathUtils.h"
#include "store/core/Stream.h"
#include "store/ui/FmtValue.h"
#include "store/ui/LineSeparators.h"
#include "store/ui/TMessageDialog.h"

namespace tv {
namespace {

constexpr const char* kDoneText =
    "%d entries were appended\\n%d entries were updated\\n%d entries were not transferred";
constexpr const char* kLowMemText =
    "You are attempting to merge/convert more than 1000 entries.\\nTo free as much memory as possible,"
    "\\nit is recommended that you close unnecessary applications.\\nWindows may lock up if you run out "
    "of memory.";
constexpr const char* kFallbackStopMessage = "The conversion was stopped.";

TMessageDialog* makeMessage(QObject* owner, const char* text, TMsgDlgType type, TMsgDlgBeepType beep) {
    auto* msg = new TMessageDialog(owner);
    msg->Text = QString::fromUtf8(text);
    msg->SetMsgType(type);
    msg->MsgBeep = beep;
    msg->Position = poScreenCenter;
    return msg;
}

std::string crlfToLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string currentFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string("/") : folder.string();
}

// The dictionary header holds cp1252 bytes: a character is one byte there.
std::string headerText(const std::string& utf8) { return cp1252::fromUtf8(utf8); }

// Whatever ends a run, the destination list and the queue of entries are empty afterwards.
struct ClearOnExit {
    TDictionaryList& list;
    std::vector<std::unique_ptr<TDictionaryItem>>& queue;
    ~ClearOnExit() {
        queue.clear();
        list.Clear();
    }
};

} // namespace

std::string PercentText(int64_t index, int64_t total) {
    const int64_t percent = total > 0 ? (index + 1) * 100 / total : 100;
    return std::to_string(percent) + "%";
}

ConverterRun::ConverterRun(ConverterUi& ui, QObject* componentOwner) : ui_(ui) {
    if (!componentOwner) {
        ownComponents_ = std::make_unique<QObject>();
        componentOwner = ownComponents_.get();
    }
    ErrorMsg = makeMessage(componentOwner, "%s", mtError, mbCriticalStop);
    DoneMsg = makeMessage(componentOwner, kDoneText, mtInformation, mbInformation);
    LowMemMsg = makeMessage(componentOwner, kLowMemText, mtWarning, mbExclamation);
    LowMemMsg->Caption = QStringLiteral("Warning");
    LowMemMsg->Buttons = {mbOK, mbAbort};
    ExceptionMsg = makeMessage(componentOwner, "", mtError, mbCriticalStop);
    ExceptionMsg->Caption = QString::fromUtf8(kConverterTitle);
    ExceptionMsg->LineSeparator.clear();   // an exception's text is shown as it stands
}

ConverterRun::~ConverterRun() = default;

void ConverterRun::FormShow() {
    if (FShown) return;
    FShown = true;
    try {
        ParseCommandLine();
    } catch (const ECommandLineError& error) {
        ui_.EndProgram(2, "", crlfToLf(error.what()) + "\n");
        return;
    }
    if (FUnattended) ui_.PostStartClick();
}

void ConverterRun::ParseCommandLine() {
    FSourceFile.clear();
    FDestFile.clear();
    FFileType = -1;
    FUnattended = false;
    FAppendOnly = false;
    const ConverterCommandLine line = ParseConverterCommandLine(ui_.Arguments(), currentFolder());
    FSourceFile = line.sourceFile;
    FDestFile = line.destFile;
    FFileType = line.fileType;
    FAppendOnly = line.appendOnly;
    if (FFileType >= 0) SelectFileType(FFileType);
    FUnattended = line.unattended;
}

bool ConverterRun::SelectFileType(int type) {
    if (!IsSelectableFileType(type)) return false;
    FSelectedFileType = type;
    return true;
}

void ConverterRun::StartBtnClick() {
    unattendedMessage_.clear();
    std::string failure;
    Ending ending = Ending::Stopped;
    try {
        ending = Convert();
    } catch (const EAbort&) {
        failure = unattendedMessage_;
    } catch (const std::bad_alloc&) {
        failure = "Out of memory";
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!FUnattended) {
        if (!failure.empty()) ShowException(failure);
        return;
    }
    if (ending == Ending::Written) {
        ui_.EndProgram(0, DoneText() + "\n", "");
    } else {
        ui_.EndProgram(1, "", crlfToLf(failure.empty() ? kFallbackStopMessage : failure) + "\n");
    }
}

ConverterRun::Ending ConverterRun::Convert() {
    std::string sourceFile, destFile;
    if (!ChooseFiles(sourceFile, destFile)) return Ending::Stopped;
    ClearOnExit clearDestList{FDestList, pendingMerges_};
    // The header's file-name field holds 40 characters: refuse before any file is touched.
    FDestList.SetFileName(headerText(ExtractFileName(destFile)));
    if (!ChooseMergeMode(destFile)) return Ending::Stopped;
    PrepareDestList(sourceFile, destFile);

    ui_.ClearLines();
    shownPercent_ = -1;
    ui_.SetLine1("Reading " + sourceFile);
    {
        struct ProgressShown {
            ConverterUi& ui;
            explicit ProgressShown(ConverterUi& u) : ui(u) { ui.ShowProgress(); }
            ~ProgressShown() { ui.HideProgress(); }
        } progress(ui_);
        if (!ImportSource(FSelectedFileType, sourceFile, destFile)) return Ending::Stopped;
        ui_.ClearLines();
        ui_.SetLine1("Writing to " + destFile);
        WriteDestination(destFile);
    }
    if (!FUnattended) DoneMsg->ExecuteFmt({FAppendedCount, FUpdatedCount, FNotTransferredCount});
    return Ending::Written;
}

bool ConverterRun::ChooseFiles(std::string& sourceFile, std::string& destFile) {
    if (FUnattended) {
        sourceFile = FSourceFile;
        destFile = FDestFile;
        return true;
    }
    for (;;) {
        if (FOpenInitialDir.empty()) FOpenInitialDir = GetProgramDir();
        const std::optional<std::string> source = ui_.ExecuteOpenDialog(FOpenInitialDir);
        if (!source) return false;
        sourceFile = *source;
        FOpenInitialDir = ExtractFolder(sourceFile);

        PresetFileType(sourceFile);
        int fileType = FSelectedFileType;
        const bool typeChosen = ui_.ExecuteFileTypeDialog(sourceFile, fileType);
        FSelectedFileType = fileType;
        if (!typeChosen) return false;

        if (FSaveInitialDir.empty()) FSaveInitialDir = ExtractFolder(sourceFile);
        const std::optional<std::string> dest =
            ui_.ExecuteSaveDialog(FSaveInitialDir, ExtractFileName(ProposedDestination(sourceFile)));
        if (!dest) return false;
        destFile = *dest;
        FSaveInitialDir = ExtractFolder(destFile);
        if (!IsSameFile(sourceFile, destFile)) return true;
        ErrorMsg->ExecuteFmt({QString::fromUtf8(kSameFileMessage)});
    }
}

void ConverterRun::PresetFileType(const std::string& sourceFile) {
    if (const int type = FileTypeOfExtension(sourceFile)) {
        FSelectedFileType = type;
    } else if (!TypePresetDone) {
        FSelectedFileType = 3;
    }
    TypePresetDone = true;
}

bool ConverterRun::ChooseMergeMode(const std::string& destFile) {
    if (!PathExists(destFile)) {
        FMergeMode = OverwriteOpt;
        return true;
    }
    if (FUnattended) {
        FMergeMode = FAppendOnly ? AppendOpt : UpdateOpt;
        return true;
    }
    FMergeMode = AppendOpt;
    return ui_.ExecuteAppendDialog("File " + ExtractFileName(destFile) + " Already Exists", FMergeMode);
}

void ConverterRun::PrepareDestList(const std::string& sourceFile, const std::string& destFile) {
    FDestList.Clear();
    FNotTransferredCount = 0;
    FUpdatedCount = 0;
    FAppendedCount = 0;
    if (FMergeMode == OverwriteOpt) {
        FDestList.SetInfoLines("Private Dictionary", "originally converted from", headerText(sourceFile));
        FDestList.SetFileName(headerText(ExtractFileName(destFile)));
        FDestList.SetLocked(true);
        return;
    }
    FileStream file(destFile, FileStream::Mode::Read);
    FDestList.LoadFromStream(file);
    FDestList.SetLocked(false);
    for (int i = 0; i < FDestList.Count(); ++i) FDestList.GetItem(i)->SetLocked(false);
}

void ConverterRun::WriteDestination(const std::string& destFile) {
    FDestList.SetFileName(headerText(ExtractFileName(destFile)));
    FDestList.SetLocked(true);
    try {
        writeFileSafely(destFile, [this](Stream& stream) { FDestList.SaveToStream(stream); }, writeInterposer_);
    } catch (const EFCreateError& error) {
        // Whoever runs the converter needs to know why: a missing folder, no permission, a full disk.
        if (error.Reason().empty()) throw;
        throw EFCreateError(std::string(error.what()) + ": " + error.Reason(), error.Reason());
    }
}

void ConverterRun::MergeEntry(std::unique_ptr<TDictionaryItem> item) {
    if (!item) return;
    item->SetKeyword(item->GetKeyword());
    // A record stores a keyword of at most 255 bytes; the cut may leave blanks at its end.
    if (item->GetKeyword().size() > TDictionaryItem::kMaxRecordString) {
        item->SetKeyword(std::string_view(item->GetKeyword()).substr(0, TDictionaryItem::kMaxRecordString));
    }
    if (item->GetKeyword().empty()) return;
    pendingMerges_.push_back(std::move(item));
}

namespace {

// A queued entry's place in the keyword order: its keyword's first 8 bytes as a number settle
// most comparisons without touching the entry.
struct MergeOrder {
    uint64_t head;
    uint32_t index;
};

uint64_t headOf(const std::string& keyword) {
    uint64_t head = 0;
    const size_t n = std::min<size_t>(keyword.size(), 8);
    for (size_t i = 0; i < n; ++i) head |= static_cast<uint64_t>(static_cast<uint8_t>(keyword[i])) << (56 - 8 * i);
    return head;
}

} // namespace

void ConverterRun::FlushMerges() {
    // Normalised keywords are equal in the list's order exactly when their bytes are, so equal
    // keywords group by their bytes, each group in the order given. Groups do not affect each
    // other, and the byte order is close to the list's, so the list is walked nearly in order.
    const auto keywordOf = [this](const MergeOrder& m) -> const std::string& {
        return pendingMerges_[m.index]->GetKeyword();
    };
    std::vector<MergeOrder> sorted(pendingMerges_.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i] = {headOf(pendingMerges_[i]->GetKeyword()), static_cast<uint32_t>(i)};
    }
    std::sort(sorted.begin(), sorted.end(), [&keywordOf](const MergeOrder& a, const MergeOrder& b) {
        if (a.head != b.head) return a.head < b.head;
        if (const int c = keywordOf(a).compare(keywordOf(b))) return c < 0;
        return a.index < b.index;
    });
    int cursor = 0;   // where the next group's keyword is likely to be in the list
    for (size_t first = 0; first < sorted.size();) {
        size_t end = first + 1;
        while (end < sorted.size() && sorted[end].head == sorted[first].head &&
               keywordOf(sorted[end]) == keywordOf(sorted[first])) {
            ++end;
        }
        cursor = MergeGroup(pendingMerges_[sorted[first].index], pendingMerges_[sorted[end - 1].index],
                            static_cast<int32_t>(end - first), cursor) + 1;
        first = end;
    }
    pendingMerges_.clear();
}

// A group of count entries with one keyword, from first to last in the order they came. The
// list's entry at cursor is checked first: in a merge into a dictionary that holds most of the
// keywords already, that spares the lookup. Returns the keyword's position in the list (or the
// cursor less one).
int ConverterRun::MergeGroup(std::unique_ptr<TDictionaryItem>& first, std::unique_ptr<TDictionaryItem>& last,
                             int32_t count, int cursor) {
    int found = -1;
    bool added = false;
    if (cursor < FDestList.Count() && FDestList.KeywordAt(cursor) == first->GetKeyword()) {
        found = cursor;
    } else {
        found = FDestList.AddOrFind(first, added);
    }
    int32_t later = count;   // the first one meets an entry of the destination too
    if (added || found < 0) {
        ++FAppendedCount;    // (found < 0: no memory for it, and it is dropped)
        --later;
    }
    if (later != 0 && FMergeMode == AppendOpt) {
        FNotTransferredCount += later;
    } else if (later != 0) {
        // Each one in turn would take out the one before it (as Remove does): the last one stays.
        FUpdatedCount += later;
        if (found >= 0) FDestList.ReplaceAt(found, last);
    }
    return found >= 0 ? found : cursor - 1;
}

void ConverterRun::ShowPercent(int64_t index, int64_t total) {
    const int64_t percent = total > 0 ? (index + 1) * 100 / total : 100;
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    ui_.SetLine2(PercentText(index, total));
}

void ConverterRun::CheckSizeWarning(int64_t sourceEntries) {
    if (FUnattended || sourceEntries + FDestList.Count() <= kSizeWarningLimit) return;
    if (LowMemMsg->Execute() != mrOk) throw EAbort();
}

void ConverterRun::ShowErrorMsg(const std::string& text) {
    if (FUnattended) {
        unattendedMessage_ = text;
    } else {
        ErrorMsg->ExecuteFmt({QString::fromUtf8(text)});
    }
    throw EAbort();
}

std::string ConverterRun::DoneText() const {
    const QString text = FormatText(ReplaceLineSeparators(DoneMsg->Text, DoneMsg->LineSeparator),
                                    {FAppendedCount, FUpdatedCount, FNotTransferredCount});
    return text.toStdString();
}

void ConverterRun::ShowException(const std::string& message) {
    ExceptionMsg->ExecuteText(QString::fromUtf8(crlfToLf(message)));
}

} // namespace tv
