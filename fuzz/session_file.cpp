// A saved input session (.tpi: the session bytes as hex digits, then a zero byte): decoded and
// loaded as a restore does; the session loaded, saved again and loaded back is the same, and so
// are the bytes of the second save.
#include "fuzz/FuzzSupport.h"
#include "input/InputSession.h"
#include "input/SessionFiles.h"
#include "store/core/Exceptions.h"

namespace {

using namespace tv;
using namespace tv::fuzz;

struct Step {
    int kind;
    std::string tag, answer, snapshot;
    int32_t reserved1, reserved2;
    bool operator==(const Step&) const = default;
};

std::vector<Step> stepsOf(const TTVInputList& list) {
    std::vector<Step> steps;
    for (const auto& item : list.FItems) {
        steps.push_back({item->FKind, item->FTag, item->FAnswer, item->FSnapshot, item->FReserved1, item->FReserved2});
    }
    return steps;
}

std::string savedBytes(const TTVInputList& list) {
    return SessionBytes(list, list.FReviewText.empty() ? nullptr : &list.FReviewText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TTVInputList first;
    try {
        LoadSessionBytes(first, DecodeSessionHex(BytesOf(data, size)));
    } catch (const Exception&) {
        // A refused session leaves the list as it was: one new step.
        FUZZ_CHECK(first.FItems.size() == 1 && first.FStep == 0 && first.FReviewText.empty());
        return 0;
    }
    FUZZ_CHECK(first.FStep >= 0 && static_cast<size_t>(first.FStep) < first.FItems.size());
    const std::string saved = savedBytes(first);
    FUZZ_CHECK(DecodeSessionHex(SessionHex(saved)) == saved);
    TTVInputList again;
    LoadSessionBytes(again, saved);
    FUZZ_CHECK(stepsOf(again) == stepsOf(first));
    FUZZ_CHECK(again.FStep == first.FStep && again.FReviewText == first.FReviewText);
    FUZZ_CHECK(savedBytes(again) == saved);
    return 0;
}
