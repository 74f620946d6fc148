// The input-tag language over any text: the tags found, each tag's kind, variable, prompt and
// options, a pick list's items and answers, the variable's replacement and the placeholders of
// the preview. Spans stay inside the text and in order; placeholders put back give the text.
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "input/InputTags.h"

namespace {

using namespace tv;
using namespace tv::fuzz;

// Parses the tag's head and takes the options out of a copy of its prompt; taking options must
// never make the prompt longer. For a pick list it reads the items, of which there must be at
// least one, then builds the answer text with every item chosen, headers included.
void readTag(std::string_view tagText, InputTagKind kind) {
    const InputTagHead head = ParseInputTagHead(tagText, kind);
    std::string prompt = head.prompt;
    const InputTagOptions options = TakeInputTagOptions(prompt, kind);
    FUZZ_CHECK(prompt.size() <= head.prompt.size());
    if (kind == InputTagKind::Tcl || kind == InputTagKind::Message) {
        FUZZ_CHECK(InputTagBody(tagText).size() <= tagText.size());
    }
    if (kind != InputTagKind::PickList) return;
    const std::vector<PickItem> items = ReadPickItems(tagText, options);
    FUZZ_CHECK(!items.empty());
    std::vector<int> all(items.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    // Reversing gives PickAnswerText indices in descending order, so it also sees an order other
    // than the items' own.
    std::reverse(all.begin(), all.end());
    PickAnswerText(items, all, options);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = BytesOf(data, size);
    const std::vector<InputTagSpan> tags = FindInputTags(text);
    // end is where the last tag stopped; each span has to start at or after it, so the spans never
    // overlap and come in ascending order.
    size_t end = 0;
    for (const InputTagSpan& tag : tags) {
        FUZZ_CHECK(tag.start >= end && tag.length >= 2 && tag.start + tag.length <= text.size());
        const std::string_view tagText = text.substr(tag.start, tag.length);
        FUZZ_CHECK(tagText.front() == '{' && tagText.back() == '}');
        FUZZ_CHECK(InputTagKindOf(tagText) == tag.kind);
        readTag(tagText, tag.kind);
        end = tag.start + tag.length;
    }
    // Looking up the first tag alone must give the same span as the head of the full list, and any
    // tag at all must make an input session needed.
    const std::optional<InputTagSpan> first = FindFirstInputTag(text);
    FUZZ_CHECK(first.has_value() == !tags.empty());
    if (first) FUZZ_CHECK(first->start == tags.front().start && first->length == tags.front().length);
    if (!tags.empty()) FUZZ_CHECK(NeedsInputSession(text));

    PlaceholderTable table;
    // The placeholder table has to record one tag per span found, and restoring the hidden text
    // must give back the input byte for byte.
    const std::string hidden = table.hide(text, 1);
    FUZZ_CHECK(table.tags().size() == tags.size());
    FUZZ_CHECK(table.restore(hidden) == text);

    if (first) {
        const InputTagHead head = ParseInputTagHead(text.substr(first->start, first->length), first->kind);
        std::string replaced(text);
        // ApplyInputAnswer writes "answer" into a copy of the text in place of the first tag's
        // token and returns where it starts; the six bytes read from there must be that word.
        const size_t at = ApplyInputAnswer(replaced, *first, head.token, "answer");
        FUZZ_CHECK(at <= replaced.size() && replaced.compare(at, 6, "answer") == 0);
    }
    return 0;
}
