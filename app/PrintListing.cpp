/*
 * Writes the dictionary listing for Print to File. WriteListing emits a header and each own entry
 * to any stream, and ListingBytes collects it in memory. PrintListing asks for a file inside a
 * file-dialog scope, writes the listing there and remembers the chosen folder. Any failure is
 * rethrown after the scope has closed, so the message appears with the window back.
 */
#include "app/PrintListing.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <exception>

#include "platform/Clock.h"
#include "platform/ClockTime.h"
#include "platform/FileDialogs.h"
#include "store/core/Cp1252.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/Exceptions.h"
#include "store/core/PathUtils.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"

namespace tv {
namespace {

// Every line break in the listing is CR LF, whatever the platform.
constexpr const char* kLineEnd = "\r\n";

} // namespace

std::string CleanListingText(std::string_view text) {
    std::string cleaned(text.substr(0, text.find('\0')));
    for (char& c : cleaned) {
        const auto byte = static_cast<unsigned char>(c);
        // A byte 7 in the text, for example, is written as a blank; TAB, LF and CR are kept as
        // they are.
        if (byte < 32 && c != '\t' && c != '\n' && c != '\r') c = ' ';
    }
    return cleaned;
}

void WriteListing(Stream& out, const std::string& path, const std::string& date, const TDictionaryList& list) {
    out.writeBytes("File: " + path + kLineEnd);
    out.writeBytes("Printed: " + date + kLineEnd);
    for (int i = 0; i < list.Count(); ++i) {
        const TDictionaryItem* entry = list.GetItem(i);
        // Entries with a nonzero link index are skipped, so only the dictionary's own entries are
        // listed.
        if (entry->GetLinkIndex() != 0) continue;
        // Two line ends: one ends the previous line, one leaves an empty line. Because the text is
        // written last without one, the file has no final break.
        out.writeBytes(std::string(kLineEnd) + kLineEnd);
        out.writeBytes("KEYWORD: " + entry->GetKeyword() + kLineEnd);
        out.writeBytes("DESCRIPTION: " + entry->GetDescription() + kLineEnd);
        out.writeBytes(CleanListingText(entry->GetText()));
    }
}

std::string ListingBytes(const std::string& path, const std::string& date, const TDictionaryList& list) {
    MemoryStream stream;
    WriteListing(stream, path, date, list);
    return stream.data();
}

PrintListing::PrintListing(DictionaryHost& host, DictionaryController& dictionaries, FileDialogs& fileDialogs,
                           Clock& clock, std::function<void()> ownWindowActive)
    : host_(host), dictionaries_(dictionaries), fileDialogs_(fileDialogs), clock_(clock),
      ownWindowActive_(std::move(ownWindowActive)) {}

std::string PrintListing::ListingPath() const { return cp1252::fromUtf8(dictionaries_.CurrentFile()); }

std::string PrintListing::ListingDate() const {
    // Today comes from the injected clock, in local time, rather than from the system date
    // directly.
    const QDate today = ClockDateTime(clock_).toLocalTime().date();
    return toCp1252(QLocale::system().toString(today, QLocale::ShortFormat));
}

void PrintListing::PrinttoFile1Click(CommandSender sender) {
    // The command guard can refuse the command; then nothing is shown.
    if (!dictionaries_.CommandGuard(sender)) return;
    std::exception_ptr failure;
    {
        // The dialog scope and its hidden window last until the closing brace, through the write
        // as well.
        DictionaryController::FileDialogScope dialog(dictionaries_);
        dialog.hideWindow();
        if (folder_.empty()) folder_ = host_.ConfigDir();
        if (ownWindowActive_) ownWindowActive_();
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::Save;
        request.filters = {QStringLiteral("Text File (*.txt *.TXT)"), QStringLiteral("All Files (*)")};
        request.defaultSuffix = QStringLiteral("TXT");
        request.initialFolder = QString::fromStdString(folder_);
        request.confirmOverwrite = true;
        const std::optional<QString> chosen = fileDialogs_.run(request);
        // A cancelled or empty choice returns at once, and the scope still restores the window.
        if (!chosen || chosen->isEmpty()) return;
        const std::string file = chosen->toStdString();
        // The chosen file's folder is where the next dialog opens.
        folder_ = ExtractFolder(file);
        try {
            writeFile(file);
        } catch (...) {
            // The failure is kept rather than raised so that the scope closes first.
            failure = std::current_exception();
        }
    }
    // The message comes once the window is back.
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        host_.ShowException(error);
    }
}

void PrintListing::writeFile(const std::string& file) {
    FileStream out(file, FileStream::Mode::Create);
    // The wait cursor is held while the listing is written.
    WaitCursor hourglass(host_);
    WriteListing(out, ListingPath(), ListingDate(), dictionaries_.Dictionary());
    // A failed close raises, and what was written stays in the file.
    if (!out.close()) throw EWriteError("Stream write error");
}

} // namespace tv
