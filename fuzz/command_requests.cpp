// The command server's requests as the bytes of a connection arrive: the first byte sets the
// request limit, a 0xFF byte stands for a quiet gap on the socket, every other run of bytes is
// one read. No byte is lost, doubled or reordered; only a whole script is ever ready; a request
// past the limit is refused for good and never handed out.
#include <algorithm>
#include <string>

#include "app/RequestAssembler.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Braces balanced: enough of a script's shape for the assembler, which only asks the question.
bool BracesBalanced(const std::string& text) {
    return std::count(text.begin(), text.end(), '{') == std::count(text.begin(), text.end(), '}');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    if (size == 0) return 0;
    const std::size_t limit = 1 + std::size_t(data[0]) * 32;
    RequestAssembler request(BracesBalanced, limit);
    std::string_view rest = fuzz::BytesOf(data + 1, size - 1);
    std::string pending;   // what the assembler must hold now
    bool tooLong = false;
    while (!rest.empty()) {
        const auto [read, after] = fuzz::SplitAt(rest, '\xff');
        if (!read.empty()) {
            const RequestState state = request.Add(read);
            tooLong = tooLong || pending.size() + read.size() > limit;
            FUZZ_CHECK((state == RequestState::TooLong) == tooLong);
            if (!tooLong) pending.append(read);
        }
        if (read.size() < rest.size()) {   // a gap came after the read
            const RequestState state = request.Quiet();
            if (tooLong) {
                FUZZ_CHECK(state == RequestState::TooLong);
                FUZZ_CHECK(request.Take().empty());
            } else if (state == RequestState::Ready) {
                FUZZ_CHECK(!pending.empty() && BracesBalanced(pending));
                FUZZ_CHECK(request.Take() == pending);
                pending.clear();
            } else {
                FUZZ_CHECK(state == RequestState::NeedMore);
                FUZZ_CHECK(pending.empty() || !BracesBalanced(pending));
            }
        }
        FUZZ_CHECK(request.Empty() == (tooLong || pending.empty()));
        rest = after;
    }
    return 0;
}
