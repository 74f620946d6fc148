/*
 * Saves and restores an input session as a text of hex digits, through Tcl procedures when the
 * script defines them, otherwise through file dialogs, and offers both from the preview window.
 * The session's bytes are the list's own stream, followed by the review text's length and bytes
 * when the review window shows text. They are hex-encoded in upper case and written followed by
 * zero filler; reading cuts at the first NUL, decodes and loads them back into the list. The last
 * folder chosen is kept under [PreviewDlg] SessionFolder, and the dialogs start there, else in the
 * current dictionary's folder.
 */
#include "input/SessionFiles.h"

#include <QFile>

#include "input/FieldAnswers.h"
#include "input/InputTags.h"
#include "input/SessionContext.h"
#include "input/SessionUi.h"
#include "scripting/TclEvaluator.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/core/PathUtils.h"
#include "store/core/SafeWrite.h"
#include "store/core/Stream.h"

namespace tv {
namespace {

constexpr char kSection[] = "PreviewDlg";
constexpr char kFolderKey[] = "SessionFolder";
constexpr char kSaveHook[] = "tv_OnSaveSession";
constexpr char kRestoreHook[] = "tv_OnRestoreSession";
// With the NUL written before it, the file ends in 32 zero bytes, none of which DecodeSessionHex
// reads.
constexpr size_t kFillerBytes = 31;

std::string readSessionFolder(const SessionContext& context) {
    return context.ini ? context.ini->readString(kSection, kFolderKey, "") : std::string();
}

void writeSessionFolder(SessionContext& context, const std::string& folder) {
    if (context.ini) context.ini->writeString(kSection, kFolderKey, folder);
}

bool hookDefined(SessionContext& context, const std::string& name) {
    // Tcl's "info procs NAME" yields the name when such a procedure exists; a failed eval or any
    // other result means no hook.
    return context.tcl.Eval("info procs " + name) && context.tcl.GetResult() == name;
}

// Accepts both cases, though SessionHex writes only upper case; -1 ends decoding.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

FileDialogRequest sessionDialog(FileDialogRequest::Kind kind, const std::string& folder,
                                const SessionContext& context) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = kind == FileDialogRequest::Kind::Save ? "Save Session" : "Open Dictionary";
    request.filters = {"Tavelkorn Input Session (*.tpi *.TPI)"};
    request.defaultSuffix = "tpi";
    request.confirmOverwrite = true;
    // An empty remembered folder falls back to the folder of the current dictionary file.
    const std::string initial = folder.empty() ? ExtractFolder(context.currentFile) : folder;
    request.initialFolder = QFile::decodeName(QByteArray::fromStdString(initial));
    return request;
}

std::string fileSystemName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

std::string SessionBytes(const TTVInputList& list, const std::string* reviewText) {
    MemoryStream stream;
    list.SaveToStream(stream);
    if (reviewText) {
        // The length goes first so LoadSessionBytes knows where the review text ends; without a
        // review text nothing follows the list's bytes.
        WriteSessionInt(stream, static_cast<int32_t>(reviewText->size()));
        stream.writeBytes(*reviewText);
    }
    return stream.data();
}

std::string SessionHex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // High nibble first: byte 200 gives digit 12, 'C', then 8, so "C8"; the text is twice the byte
    // count.
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::string DecodeSessionHex(std::string_view text) {
    // Everything from the first NUL on, such as the file's filler, is ignored.
    text = text.substr(0, text.find('\0'));
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        // Decoding stops at the first pair that is not two hex digits, and an odd last digit is
        // dropped: "4A6" gives one byte, 74.
        if (high < 0 || low < 0) break;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

void LoadSessionBytes(TTVInputList& list, std::string_view bytes) {
    MemoryStream stream{std::string(bytes)};
    list.LoadFromStream(stream);
    int32_t length = 0;
    // A missing, non-positive or too long length leaves FReviewText as it was, which
    // ReadSessionFile clears beforehand.
    if (!ReadSessionInt(stream, length) || length <= 0 || length > stream.remaining()) return;
    list.FReviewText = bytes.substr(static_cast<size_t>(stream.position()), static_cast<size_t>(length));
}

std::string ReadSessionFileBytes(const std::string& path) {
    FileStream file(path, FileStream::Mode::Read);
    // A file over the limit is refused before any buffer for it is allocated.
    if (file.size() > kMaxSessionFileSize) throw EReadError("Error restoring Input Session");
    std::string bytes(static_cast<size_t>(file.size()), '\0');
    file.readBuffer(bytes.data(), bytes.size());
    return bytes;
}

void WriteSessionFileBytes(const std::string& path, std::string_view hex) {
    writeFileSafely(path, [&](Stream& stream) {
        stream.writeBytes(hex);
        stream.writeBytes(std::string(1 + kFillerBytes, '\0'));
    });
}

// SessionFolder is written back in every case; before the file is touched, so that a file
// error leaves it written too.
bool WriteSessionFile(TTVInputList& list, SessionContext& context, TInputSessionCommand& command) {
    std::string folder = readSessionFolder(context);
    const bool useHook = hookDefined(context, kSaveHook);
    const std::optional<std::string> review = context.ui.shownReviewText();
    const std::string hex = SessionHex(SessionBytes(list, review ? &*review : nullptr));
    if (useHook) {
        writeSessionFolder(context, folder);
        // Only hex digits follow the name, so no session byte is read as Tcl code.
        if (!context.tcl.Eval(std::string(kSaveHook) + " " + hex)) {
            context.ui.showInfo(TclFailureText(context.tcl));
            return false;
        }
        // Any other result counts as saved with the command unchanged; TV_CANCEL turns it into
        // icCancel.
        if (context.tcl.GetResult() == "TV_CANCEL") command = icCancel;
        return true;
    }
    const auto chosen = context.ui.chooseSessionFile(sessionDialog(FileDialogRequest::Kind::Save, folder, context));
    // Only a chosen file changes the remembered folder; a cancelled dialog writes the old one
    // back.
    if (chosen) folder = ExtractFolder(fileSystemName(*chosen));
    writeSessionFolder(context, folder);
    if (!chosen) return false;
    WriteSessionFileBytes(fileSystemName(*chosen), hex);
    return true;
}

bool ReadSessionFile(TTVInputList& list, SessionContext& context, TInputSessionCommand& command) {
    // Cleared up front so a restore that loads no review text never keeps the previous one.
    list.FReviewText.clear();
    std::string folder = readSessionFolder(context);
    std::string hex;
    if (hookDefined(context, kRestoreHook)) {
        writeSessionFolder(context, folder);
        if (!context.tcl.Eval(kRestoreHook)) {
            context.ui.showInfo("STACK TRACE:\r\n" + context.tcl.GetErrorInfo());
            return false;
        }
        hex = context.tcl.GetResult();
        // An empty hook result counts as success but restores nothing and leaves the command as it
        // was.
        if (hex.empty()) return true;
    } else {
        const auto chosen = context.ui.chooseSessionFile(sessionDialog(FileDialogRequest::Kind::Open, folder, context));
        if (chosen) folder = ExtractFolder(fileSystemName(*chosen));
        writeSessionFolder(context, folder);
        if (!chosen) return false;
        hex = ReadSessionFileBytes(fileSystemName(*chosen));
    }
    LoadSessionBytes(list, DecodeSessionHex(hex));
    // Set only after loading, so callers can tell a real restore from a cancelled dialog or an
    // empty hook result.
    command = icRestored;
    return true;
}

TInputSessionCommand SaveInputSession(TTVInputList& list, SessionContext& context) {
    TInputSessionCommand result = icNone;
    // Success gives icNone or, from the hook, icCancel; any failure, a cancelled dialog included,
    // gives icSaveFailed.
    if (!WriteSessionFile(list, context, result)) result = icSaveFailed;
    return result;
}

TInputSessionCommand RestoreInputSession(TTVInputList& list, SessionContext& context) {
    TInputSessionCommand result = icNone;
    ReadSessionFile(list, context, result);
    // A failed, cancelled or empty restore gives icNone; an EReadError thrown while reading the
    // file is not caught here.
    return result == icRestored ? icRestored : icNone;
}

TInputSessionCommand ShowInputPreview(const std::string& text, size_t offset, int fieldNo,
                                      TTVInputList& list, SessionContext& context) {
    PreviewActions actions;
    // The actions hold list and context by reference, so they must not outlive this call.
    actions.save = [&](TInputSessionCommand& result) { return WriteSessionFile(list, context, result); };
    actions.restore = [&](TInputSessionCommand& result) { return ReadSessionFile(list, context, result); };
    // Placeholders are numbered from fieldNo + 1, the same numbering askFreeForm uses when hiding
    // tags.
    PreviewRequest request{PreviewText(text, fieldNo + 1), offset, fieldNo};
    return context.ui.showPreview(request, actions);
}

} // namespace tv
