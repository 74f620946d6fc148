/*
 * Collects the pieces of a request until it forms a whole script, capped at a byte limit. Add
 * appends bytes. Quiet reports Ready once the collected text is non-empty and the script test
 * accepts it. Take hands over the text and empties it. Going over the limit discards the text and
 * sets a state that nothing here clears, so every later call reports TooLong or returns empty.
 */
#include "app/RequestAssembler.h"

#include <utility>

namespace tv {

RequestAssembler::RequestAssembler(WholeScriptTest isWhole, std::size_t limit)
    : isWhole_(std::move(isWhole)), limit_(limit) {}

RequestState RequestAssembler::Add(std::string_view bytes) {
    if (tooLong_) return RequestState::TooLong;
    // The text never exceeds limit_, so the subtraction cannot wrap. With limit 10, 8 bytes held
    // and 3 arriving, 3 > 2 and the request is too long.
    if (bytes.size() > limit_ - text_.size()) {
        tooLong_ = true;
        // Swapping with an empty string releases the discarded text's memory as well.
        std::string().swap(text_);
        return RequestState::TooLong;
    }
    text_.append(bytes);
    return RequestState::NeedMore;
}

RequestState RequestAssembler::Quiet() const {
    if (tooLong_) return RequestState::TooLong;
    // Quiet only inspects the text: a text the test does not accept stays, waiting for more bytes.
    if (text_.empty() || !isWhole_(text_)) return RequestState::NeedMore;
    return RequestState::Ready;
}

std::string RequestAssembler::Take() {
    if (tooLong_) return {};
    // Take does not check Ready; it returns whatever has been collected, possibly empty.
    return std::exchange(text_, std::string());
}

} // namespace tv
