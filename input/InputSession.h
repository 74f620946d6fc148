#pragma once
// An input session: the steps of one walk over a text's input tags, each with the tag it asked,
// its last answer and the text as it stood before it, and the walk itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class SessionMemo;
class Stream;
struct SessionContext;

enum TInputFieldKind : uint8_t {
    ikNew = 0,
    ikFreeForm = 1,
    ikDate = 2,
    ikPickList = 3,
    ikFile = 4,
    ikTcl = 5,
    ikMessage = 6,
};

enum TInputSessionCommand : uint8_t {
    icNone = 0,
    icDone = 1,
    icNext = 2,
    icBack = 3,
    icCancel = 4,
    icRestart = 5,
    icPreview = 6,
    icTooMany = 7,
    icRestored = 8,
    icSave = 9,
    icRestore = 10,
    icSaveFailed = 11,
};

// The walk ends with icTooMany past this step number, and when a Next would make the text longer
// than the limit; and when this many asks in a row showed the user nothing.
inline constexpr int kMaxInputStep = 2000;
inline constexpr size_t kSessionTextLimit = 1048576;
inline constexpr int kMaxAsksWithoutUser = 2001;

class TTVInputList;

class TTVInputListItem {
public:
    explicit TTVInputListItem(TTVInputList* owner) : FOwner(owner) {}

    // The step record of the session stream; false when a write or read came out short or a
    // size field is not what it must be.
    bool SaveToStream(Stream& stream) const;
    bool LoadFromStream(Stream& stream);
    void RestoreSnapshot(SessionMemo& memo) const;

    TInputFieldKind FKind = ikNew;
    std::string FTag;        // the tag and a zero byte; empty for a new step
    std::string FAnswer;     // laid out by kind; empty when none
    std::string FSnapshot;   // the session text and a zero byte; empty until asked
    int32_t FReserved1 = 0;
    int32_t FReserved2 = 0;
    TTVInputList* FOwner;
};

class TTVInputList {
public:
    TTVInputList();
    TTVInputList(const TTVInputList&) = delete;
    TTVInputList& operator=(const TTVInputList&) = delete;

    void ClearItems() { FItems.clear(); }
    void Rewind() { FStep = 0; }
    bool HasUserFields() const { return FDateCount > 0 || FInputCount > 0; }
    bool IsWalking() const { return walking_; }

    // Walks the memo's text: icDone, icCancel or icTooMany. File errors and a refused restore
    // leave as exceptions; the context's walkEnded() runs on every way out.
    TInputSessionCommand Run(SessionMemo& memo, SessionContext& context);
    // Asks the first tag of the memo's text as step number `number`.
    TInputSessionCommand AskInputField(TTVInputListItem& item, int number, SessionMemo& memo,
                                       SessionContext& context);
    // True unless the session could not be saved.
    bool SaveSession(SessionContext& context);

    // Raises EWriteError "Error writing to stream (out of memory?)" on any failure.
    void SaveToStream(Stream& stream) const;
    // Raises EReadError "Error restoring Input Session" and keeps the steps and FStep when the
    // stream fails a check; reads nothing behind the last record.
    void LoadFromStream(Stream& stream);

    std::vector<std::unique_ptr<TTVInputListItem>> FItems;
    int32_t FStep = 0;
    int32_t FDateCount = 0;
    int32_t FInputCount = 0;
    std::string FReviewText;

private:
    TInputSessionCommand walk(SessionMemo& memo, SessionContext& context);
    bool walking_ = false;
};

// The session stream's integers: signed 32-bit little-endian; false when short.
bool WriteSessionInt(Stream& stream, int32_t value);
bool ReadSessionInt(Stream& stream, int32_t& value);

// The bytes before the first zero byte of a stream's contents.
std::string TextBeforeZero(const std::string& bytes);

} // namespace tv
