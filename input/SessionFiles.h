#pragma once
// Saving and restoring input sessions: the session bytes (the session stream, then the shown
// review text with its length) as upper-case hex, in a .tpi file or through the user's Tcl
// procedures tv_OnSaveSession and tv_OnRestoreSession; and the preview that offers both.
#include <string>
#include <string_view>

#include "input/InputSession.h"

namespace tv {

struct SessionContext;

// A .tpi holds 2N hex digits, a zero byte and 31 filler bytes; reading refuses a bigger file.
inline constexpr int64_t kMaxSessionFileSize = 64 * 1024 * 1024;

// 0 when saved, icCancel when the save procedure asked to cancel, icSaveFailed otherwise.
TInputSessionCommand SaveInputSession(TTVInputList& list, SessionContext& context);
// icRestored when a session was loaded into the list, 0 otherwise.
TInputSessionCommand RestoreInputSession(TTVInputList& list, SessionContext& context);
// True when the session went to a file or to the procedure (which may set command to icCancel).
bool WriteSessionFile(TTVInputList& list, SessionContext& context, TInputSessionCommand& command);
// True when a file was read or the procedure ran; command becomes icRestored when a session
// was loaded.
bool ReadSessionFile(TTVInputList& list, SessionContext& context, TInputSessionCommand& command);

// Shows the text with the current answer at offset (its later tags as placeholders from
// fieldNo + 1): icPreview, icCancel or icRestored.
TInputSessionCommand ShowInputPreview(const std::string& text, size_t offset, int fieldNo,
                                      TTVInputList& list, SessionContext& context);

// The session bytes of the list, with the review text behind them when there is one.
std::string SessionBytes(const TTVInputList& list, const std::string* reviewText);
std::string SessionHex(std::string_view bytes);
// Hex pairs up to the first zero byte or the end; an odd last digit is ignored, and decoding
// stops at the first pair that is not two hex digits (either case).
std::string DecodeSessionHex(std::string_view text);
// Loads the session stream at the start of bytes into the list, then a review text behind it
// when its length and all its bytes are there. Raises "Error restoring Input Session".
void LoadSessionBytes(TTVInputList& list, std::string_view bytes);
// The bytes of a session file; EFOpenError when it cannot be read, "Error restoring Input
// Session" when it is larger than kMaxSessionFileSize.
std::string ReadSessionFileBytes(const std::string& path);
// The whole .tpi, written safely.
void WriteSessionFileBytes(const std::string& path, std::string_view hex);

} // namespace tv
