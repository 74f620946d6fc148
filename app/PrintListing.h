#pragma once
// Print to File: a plain-text listing of the current dictionary's own entries (keyword,
// description and text of each) in a file the user chooses. The texts are cleaned in memory; the
// user's clipboard is never touched.
#include <functional>
#include <string>

#include "app/DictionaryController.h"

namespace tv {

class Clock;
class FileDialogs;
class Stream;
class TDictionaryList;

// Writes the listing: the header lines, then per own entry an empty line, its keyword and
// description lines and its cleaned text, without a final line break. path and date are
// cp1252 bytes. Raises when the stream refuses a write; what was written stays.
void WriteListing(Stream& out, const std::string& path, const std::string& date, const TDictionaryList& list);
std::string ListingBytes(const std::string& path, const std::string& date, const TDictionaryList& list);

// A text as the listing holds it: up to its first zero byte, every byte below 32 other than
// TAB, LF and CR made a blank.
std::string CleanListingText(std::string_view text);

class PrintListing {
public:
    // ownWindowActive sets the hook state for one of the program's own windows.
    PrintListing(DictionaryHost& host, DictionaryController& dictionaries, FileDialogs& fileDialogs, Clock& clock,
                 std::function<void()> ownWindowActive);

    void PrinttoFile1Click(CommandSender sender = CommandSender::Code);

    // The current file's path and today's date in the system's short format, as cp1252 bytes.
    std::string ListingPath() const;
    std::string ListingDate() const;

private:
    void writeFile(const std::string& file);

    DictionaryHost& host_;
    DictionaryController& dictionaries_;
    FileDialogs& fileDialogs_;
    Clock& clock_;
    std::function<void()> ownWindowActive_;
    std::string folder_;   // where the dialog opens; the configuration folder the first time
};

} // namespace tv
