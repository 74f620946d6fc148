/*
 * Keeps and walks the steps of an input session, and writes them to and reads them from the
 * session stream. Run wraps the caller's SessionUi in a CountingUi and calls walk. walk asks the
 * step at FStep through AskInputField, then moves FStep by the returned command: Next appends a
 * fresh step at the end, while Back and Restart put a step's snapshot back into the memo.
 * AskInputField snapshots the memo, finds its first input tag, drops the stored answer when the
 * tag changed, asks by tag kind and, on Next, writes the answer into the text.
 */
#include "input/InputSession.h"

#include "input/FieldAnswers.h"
#include "input/InputTags.h"
#include "input/SessionContext.h"
#include "input/SessionFiles.h"
#include "input/SessionMemo.h"
#include "input/SessionUi.h"
#include "store/core/Cp1252.h"
#include "store/core/Exceptions.h"
#include "store/core/Stream.h"

namespace tv {
namespace {

const char kRestoreError[] = "Error restoring Input Session";
const char kWriteError[] = "Error writing to stream (out of memory?)";

// False both on a short read and on a value other than the expected one.
bool expectInt32(Stream& stream, int32_t expected) {
    int32_t value = 0;
    return ReadSessionInt(stream, value) && value == expected;
}

// A block is its byte count as a session int, then the bytes; an empty block is only a zero
// length.
bool writeBlock(Stream& stream, const std::string& bytes) {
    return WriteSessionInt(stream, static_cast<int32_t>(bytes.size())) &&
           stream.write(bytes.data(), bytes.size()) == bytes.size();
}

// A length and its bytes; the length is checked against what is left before anything is read.
bool readBlock(Stream& stream, std::string& bytes) {
    int32_t length = 0;
    if (!ReadSessionInt(stream, length)) return false;
    bytes.clear();
    // A zero or negative length reads as an empty block, not as a failure.
    if (length <= 0) return true;
    // Checked before resizing: a length of 100 with 40 bytes left fails without allocating.
    if (length > stream.remaining()) return false;
    bytes.resize(static_cast<size_t>(length));
    return stream.read(bytes.data(), bytes.size()) == bytes.size();
}

// Counts the calls that wait for the user, for the walk's guard against rounds that show
// nothing (Tcl fields answering TV_BACK or TV_RESTART for ever).
class CountingUi : public SessionUi {
public:
    explicit CountingUi(SessionUi& inner) : inner_(inner) {}
    int waits() const { return waits_; }

    // The comma operator bumps waits_ before the forwarded call runs. Calls that only query state
    // are forwarded without counting.
    FreeFormReply askFreeForm(const FreeFormRequest& r) override { return ++waits_, inner_.askFreeForm(r); }
    PickListReply askPickList(const PickListRequest& r) override { return ++waits_, inner_.askPickList(r); }
    DateReply askDate(const DateRequest& r) override { return ++waits_, inner_.askDate(r); }
    TInputSessionCommand showMessage(const std::string& caption, const std::string& title, int fieldNo,
                                     const std::string& text) override {
        return ++waits_, inner_.showMessage(caption, title, fieldNo, text);
    }
    bool confirmAbort() override { return ++waits_, inner_.confirmAbort(); }
    TInputSessionCommand showPreview(const PreviewRequest& r, const PreviewActions& a) override {
        return ++waits_, inner_.showPreview(r, a);
    }
    std::optional<QString> chooseSessionFile(const FileDialogRequest& r) override {
        return ++waits_, inner_.chooseSessionFile(r);
    }
    void showTclError(const std::string& text) override { ++waits_, inner_.showTclError(text); }
    void showInfo(const std::string& text) override { ++waits_, inner_.showInfo(text); }
    bool reviewWindowExists() const override { return inner_.reviewWindowExists(); }
    void setStartText(const std::string& text) override { inner_.setStartText(text); }
    std::optional<std::string> shownReviewText() const override { return inner_.shownReviewText(); }
    bool terminating() const override { return inner_.terminating(); }
    void walkEnded() override { inner_.walkEnded(); }

private:
    SessionUi& inner_;
    int waits_ = 0;
};

} // namespace

bool WriteSessionInt(Stream& stream, int32_t value) {
    uint8_t bytes[4];
    // Little-endian, low byte first: 0x01020304 is written as 04 03 02 01. Negative values keep
    // their two's-complement bits through the uint32_t cast.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    return stream.write(bytes, 4) == 4;
}

bool ReadSessionInt(Stream& stream, int32_t& value) {
    uint8_t bytes[4];
    if (stream.read(bytes, 4) != 4) return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    value = static_cast<int32_t>(v);
    return true;
}

std::string TextBeforeZero(const std::string& bytes) {
    // Without a zero byte, find gives npos and substr keeps the whole string.
    return bytes.substr(0, bytes.find('\0'));
}

bool TTVInputListItem::SaveToStream(Stream& stream) const {
    // Each fixed-size field is preceded by its size: 4, then 1 and the kind byte, then 4 and each
    // reserved int, then the tag, answer and snapshot blocks.
    if (!WriteSessionInt(stream, 4)) return false;
    const uint8_t kind = FKind;
    return WriteSessionInt(stream, 1) && stream.write(&kind, 1) == 1 && WriteSessionInt(stream, 4) &&
           WriteSessionInt(stream, FReserved1) && WriteSessionInt(stream, 4) && WriteSessionInt(stream, FReserved2) &&
           writeBlock(stream, FTag) && writeBlock(stream, FAnswer) && writeBlock(stream, FSnapshot);
}

bool TTVInputListItem::LoadFromStream(Stream& stream) {
    uint8_t kind = 0;
    // LoadFromStream checks the same size fields SaveToStream writes. The kind byte is taken as
    // read.
    if (!expectInt32(stream, 4) || !expectInt32(stream, 1) || stream.read(&kind, 1) != 1) return false;
    FKind = static_cast<TInputFieldKind>(kind);
    return expectInt32(stream, 4) && ReadSessionInt(stream, FReserved1) && expectInt32(stream, 4) &&
           ReadSessionInt(stream, FReserved2) && readBlock(stream, FTag) && readBlock(stream, FAnswer) &&
           readBlock(stream, FSnapshot);
}

void TTVInputListItem::RestoreSnapshot(SessionMemo& memo) const {
    memo.setText(TextBeforeZero(FSnapshot));
}

// A new list always holds one empty step, so FItems[0] exists for the walk and for Restart.
TTVInputList::TTVInputList() {
    FItems.push_back(std::make_unique<TTVInputListItem>(this));
}

void TTVInputList::SaveToStream(Stream& stream) const {
    // Header: three size fields of 4 in front of the count and FStep, then one record per step.
    const bool ok = WriteSessionInt(stream, 4) && WriteSessionInt(stream, 4) &&
                    WriteSessionInt(stream, static_cast<int32_t>(FItems.size())) && WriteSessionInt(stream, 4) &&
                    WriteSessionInt(stream, FStep);
    if (!ok) throw EWriteError(kWriteError);
    for (const auto& item : FItems) {
        // Throws at the first failed record, so the stream may already hold part of the session.
        if (!item->SaveToStream(stream)) throw EWriteError(kWriteError);
    }
}

void TTVInputList::LoadFromStream(Stream& stream) {
    int32_t count = 0;
    int32_t step = 0;
    // Requires count at least 1 and 0 <= step < count, so FItems[FStep] is valid after loading:
    // count 3 with step 3 is rejected.
    if (!expectInt32(stream, 4) || !expectInt32(stream, 4) || !ReadSessionInt(stream, count) || count < 1 ||
        !expectInt32(stream, 4) || !ReadSessionInt(stream, step) || step < 0 || step >= count)
        throw EReadError(kRestoreError);
    // Records are read one by one, so a count that the bytes cannot hold fails at the first
    // short record instead of allocating for it.
    std::vector<std::unique_ptr<TTVInputListItem>> items;
    // Records go into a local vector. FItems and FStep are replaced only after every record
    // loaded, so any throw leaves them as they were.
    for (int32_t i = 0; i < count; ++i) {
        auto item = std::make_unique<TTVInputListItem>(this);
        if (!item->LoadFromStream(stream)) throw EReadError(kRestoreError);
        items.push_back(std::move(item));
    }
    FItems = std::move(items);
    FStep = step;
}

bool TTVInputList::SaveSession(SessionContext& context) {
    return SaveInputSession(*this, context) != icSaveFailed;
}

TInputSessionCommand TTVInputList::Run(SessionMemo& memo, SessionContext& context) {
    // Clears walking_ and calls walkEnded on every way out of Run, exceptions included.
    struct Ending {
        TTVInputList& list;
        SessionUi& ui;
        ~Ending() {
            list.walking_ = false;
            ui.walkEnded();
        }
    } ending{*this, context.ui};
    walking_ = true;
    CountingUi counting(context.ui);
    // Shares everything with the caller's context except the UI, so every ask made during the walk
    // is counted.
    SessionContext counted{counting, context.tcl, context.dates, context.currentFile, context.ini};
    return walk(memo, counted);
}

TInputSessionCommand TTVInputList::walk(SessionMemo& memo, SessionContext& context) {
    // Valid because Run, its only caller, always passes the counted context.
    auto& counting = static_cast<CountingUi&>(context.ui);
    int asksWithoutUser = 0;
    for (;;) {
        const int waitsBefore = counting.waits();
        const TInputSessionCommand r = AskInputField(*FItems[FStep], FStep, memo, context);
        // Counts rounds in a row in which no UI call happened. Any round that showed the user
        // something resets it to 0.
        asksWithoutUser = counting.waits() == waitsBefore ? asksWithoutUser + 1 : 0;
        // A wait cut short by a closing program ends the walk as a cancel.
        if (r == icNone && context.ui.terminating()) return icCancel;
        switch (r) {
        // These commands ask the same step again.
        case icNone:
        case icSave:
        case icRestore:
        case icSaveFailed:
            break;
        case icNext:
            // Step 2000 is still asked, step 2001 ends the walk. A step is appended only when Next
            // moves past the last one; otherwise the existing step's tag and answer are reused.
            if (++FStep > kMaxInputStep) return icTooMany;
            if (FStep == static_cast<int32_t>(FItems.size())) FItems.push_back(std::make_unique<TTVInputListItem>(this));
            break;
        case icBack:
            // Back skips File and Tcl steps. With kinds [FreeForm, Tcl, File] and FStep 3, it
            // stops at step 0. At step 0 it stays there.
            while (FStep > 0) {
                --FStep;
                const TInputFieldKind kind = FItems[FStep]->FKind;
                if (kind != ikFile && kind != ikTcl) break;
            }
            // Puts the memo back to the text as it was before that step was asked.
            FItems[FStep]->RestoreSnapshot(memo);
            break;
        case icCancel:
            return icCancel;
        case icTooMany:
            return icTooMany;
        case icRestart:
            FStep = 0;
            FItems[0]->RestoreSnapshot(memo);
            break;
        case icPreview:
            FItems[FStep]->RestoreSnapshot(memo);
            break;
        case icRestored:
            // After a restore, the review window's start text comes from step 0's snapshot.
            if (context.ui.reviewWindowExists()) {
                FItems[0]->RestoreSnapshot(memo);
                context.ui.setStartText(memo.text());
            }
            // A restored review text ends the walk at once as done, and setting FInputCount to 1
            // makes HasUserFields true.
            if (!FReviewText.empty()) {
                memo.setText(FReviewText);
                memo.setModified(true);
                FReviewText.clear();
                FInputCount = 1;
                return icDone;
            }
            FItems[FStep]->RestoreSnapshot(memo);
            break;
        default:
            return icDone;
        }
        // Checked after each round, so a run of Tcl steps answering Back or Restart without
        // showing anything ends as icTooMany.
        if (asksWithoutUser >= kMaxAsksWithoutUser) return icTooMany;
    }
}

TInputSessionCommand TTVInputList::AskInputField(TTVInputListItem& item, int number, SessionMemo& memo,
                                                 SessionContext& context) {
    std::string text = memo.text();
    // The snapshot is stored with a trailing zero byte. Reading it back through TextBeforeZero
    // cuts a text at its first zero byte.
    item.FSnapshot = text + '\0';
    const std::string snapshot = TextBeforeZero(item.FSnapshot);
    const auto span = FindFirstInputTag(snapshot);
    // No tag left: the walk is done, and this step's tag and answer are cleared.
    if (!span) {
        item.FAnswer.clear();
        item.FTag.clear();
        return icDone;
    }
    const std::string tag = snapshot.substr(span->start, span->length);
    const std::string storedTag = TextBeforeZero(item.FTag);
    // Tags are compared case-blind in CP1252. A stored "{@INPUT Name}" keeps its answer for
    // "{@input name}", but any other tag drops it.
    if (item.FTag.empty() || storedTag.size() != tag.size() ||
        cp1252::lowerCase(storedTag) != cp1252::lowerCase(tag)) {
        item.FAnswer.clear();
        item.FTag = tag + '\0';
    }
    const std::string caption = "Tavelkorn Input Field #" + std::to_string(number + 1);
    // Fields are numbered from 1 for the user, so step 0 is field #1.
    const int fieldNo = number + 1;
    const InputTagHead head = ParseInputTagHead(tag, span->kind);
    TInputSessionCommand result = icDone;
    switch (span->kind) {
    case InputTagKind::Date:
        item.FKind = ikDate;
        // The counters grow on every ask, revisits included; HasUserFields only needs them above
        // zero.
        ++FDateCount;
        result = AskInputDate(context, caption, head.prompt, item.FAnswer, fieldNo);
        break;
    case InputTagKind::File:
        item.FKind = ikFile;
        result = AskInputFile(context, caption, head.prompt, item.FAnswer, fieldNo);
        break;
    case InputTagKind::Tcl:
        item.FKind = ikTcl;
        result = AskInputTcl(context, caption, InputTagBody(tag), fieldNo, item.FAnswer);
        break;
    case InputTagKind::Message:
        item.FKind = ikMessage;
        result = ShowInputMessage(context, caption, "User Message", fieldNo, InputTagBody(tag));
        item.FAnswer = FreeFormAnswer("");
        break;
    case InputTagKind::PickList:
    case InputTagKind::FreeForm:
        ++FInputCount;
        if (span->kind == InputTagKind::PickList) {
            item.FKind = ikPickList;
            result = AskInputPickList(context, caption, head.prompt, TextBeforeZero(item.FTag), fieldNo, item.FAnswer);
        } else {
            item.FKind = ikFreeForm;
            result = AskInputFreeForm(context, caption, head.prompt, item.FAnswer, fieldNo);
        }
        break;
    }
    const std::string answer = TextBeforeZero(item.FAnswer);
    switch (result) {
    case icNext: {
        std::string filled = snapshot;
        ApplyInputAnswer(filled, *span, head.token, answer);
        // The answer replaces the tag and the case-blind matches of its token. A result over
        // kSessionTextLimit bytes ends the walk before the memo is touched.
        if (filled.size() > kSessionTextLimit) return icTooMany;
        memo.replace(0, text.size(), filled);
        break;
    }
    case icSave: {
        const TInputSessionCommand saved = SaveInputSession(*this, context);
        // Save and restore give icNone on success, mapped back so the walk asks this step again.
        // Any other result, such as icSaveFailed or icRestored, is passed on.
        result = saved == icNone ? icSave : saved;
        break;
    }
    case icRestore: {
        const TInputSessionCommand restored = RestoreInputSession(*this, context);
        result = restored == icNone ? icRestore : restored;
        break;
    }
    case icPreview: {
        std::string filled = snapshot;
        // Preview fills a copy, leaving the memo untouched. offset is where the answer begins in
        // that copy.
        const size_t offset = ApplyInputAnswer(filled, *span, head.token, answer);
        result = ShowInputPreview(filled, offset, fieldNo, *this, context);
        break;
    }
    default:
        break;
    }
    return result;
}

} // namespace tv
