#pragma once
// The bytes of one command-server request as they arrive. A client writes its script in one go,
// but TCP hands a long write over in several reads and a client may write a script in pieces;
// so the request is ready only once no more bytes have come for a short gap (the caller's timer
// says when) and the text is a whole Tcl script. No sockets and no clock: bytes in, an answer out.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tv {

enum class RequestState { NeedMore, Ready, TooLong };

class RequestAssembler {
public:
    static constexpr std::size_t kMaxRequestBytes = std::size_t(1) << 20;
    // Whether a text is a whole script (no open brace, quote or bracket, no line continued).
    using WholeScriptTest = std::function<bool(const std::string& text)>;

    explicit RequestAssembler(WholeScriptTest isWhole, std::size_t limit = kMaxRequestBytes);

    // Bytes that arrived. Past the limit the request is TooLong for good: its bytes are dropped and
    // so is every later one.
    RequestState Add(std::string_view bytes);
    // No more bytes came for the gap: Ready when the text so far is a whole script.
    RequestState Quiet() const;
    // The ready text; the next request starts empty.
    std::string Take();
    bool Empty() const { return text_.empty(); }

private:
    WholeScriptTest isWhole_;
    std::size_t limit_;
    std::string text_;
    bool tooLong_ = false;
};

} // namespace tv
