#pragma once
// The exception family of both programs. Every exception carries the text the user sees:
// what() returns exactly that message, and the application's handler shows it as it stands.
#include <stdexcept>
#include <string>
#include <utility>

namespace tv {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

#define TV_DECLARE_EXCEPTION(Name)                                              \
    class Name : public Exception {                                             \
    public:                                                                     \
        explicit Name(const std::string& message) : Exception(message) {}       \
    }

TV_DECLARE_EXCEPTION(EListError);     // list index and list rule errors
TV_DECLARE_EXCEPTION(EFOpenError);    // "Cannot open file %s"
TV_DECLARE_EXCEPTION(EFCantMove);     // "Cannot move file %s"

// "Cannot create file %s". Reason() is the system's text for why, where it is known (empty
// otherwise); the message leaves it out, as the program's own texts have it.
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& message, std::string reason = {})
        : Exception(message), reason_(std::move(reason)) {}
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};
TV_DECLARE_EXCEPTION(EReadError);     // a stream read came out short
TV_DECLARE_EXCEPTION(EWriteError);    // a stream write came out short
TV_DECLARE_EXCEPTION(EFormatError);   // a message template and its values do not fit
TV_DECLARE_EXCEPTION(EIniFileException);  // "Unable to write to <path>": a settings write failed
// The silent abort: the command that raised it stops, and the application shows nothing.
// The silent end of an operation: raised after the operation's own message box, or when the
// user chose Abort or Cancel; the application's handler shows nothing for it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    explicit EAbort(const std::string& message) : Exception(message) {}
};

#undef TV_DECLARE_EXCEPTION

} // namespace tv
