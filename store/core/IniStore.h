#pragma once
// The settings file as the program keeps it: a Windows-style ini file in UTF-8 with CR LF line
// ends. There is one store per path in a process, shared by every IniFile handle on it.
//
// Rules: section and key names match without regard to ASCII case; the first section of a name
// and the first of duplicate keys win; values are trimmed of blanks and nothing else (quotes
// stay); comments, blank and unknown lines survive every rewrite. Each write rewrites the whole
// file at once through writeFileSafely, so a failure leaves the file as it was. Before every
// operation the store looks at the file (inode, size, modification time) and reads it again
// when someone else changed it, so handles and other processes see each other's writes.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace tv {

class IniStore {
public:
    using Entry = std::pair<std::string, std::string>;  // key, value

    // The process's store for path (created on first use, freed with its last handle).
    static std::shared_ptr<IniStore> forPath(const std::string& path);

    explicit IniStore(std::string path);
    IniStore(const IniStore&) = delete;
    IniStore& operator=(const IniStore&) = delete;

    const std::string& path() const { return path_; }

    std::optional<std::string> readValue(std::string_view section, std::string_view key);
    // Every key line of the section, in file order, duplicates kept; empty when it is missing.
    std::vector<Entry> readSection(std::string_view section);

    // The write operations raise EIniFileException "Unable to write to <path>" when the file
    // cannot be rewritten; the store then still holds what the file holds. A key holding "="
    // is refused the same way, before anything changes: its line would read back as another key.
    void writeValue(std::string_view section, std::string_view key, std::string_view value);
    void deleteKey(std::string_view section, std::string_view key);
    // The section's lines become exactly these entries (the section is added when missing).
    void replaceSection(std::string_view section, const std::vector<Entry>& entries);
    // Removes every section of that name with all its lines.
    void eraseSection(std::string_view section);

    // Between beginUpdate and the matching endUpdate the writes are held in memory and the file
    // is written once, at the outermost endUpdate (which raises like a write). cancelUpdate ends
    // an update without writing: the held changes are dropped and the file is read again.
    void beginUpdate();
    void endUpdate();
    void cancelUpdate();

private:
    struct Line {
        enum class Kind { Other, Header, Entry };
        std::string text;   // as it stands in the file
        Kind kind = Kind::Other;
        std::string name;   // section name of a header, key of an entry
        std::string value;  // value of an entry
    };
    struct FileSignature {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t mtimeSec = 0, mtimeNsec = 0;
        bool operator==(const FileSignature&) const = default;
    };
    struct SectionRange {
        size_t header, end;  // the header line and one past the section's last line
    };

    static Line parseLine(std::string text);
    Line entryLine(std::string_view key, std::string_view value) const;
    static FileSignature signatureOf(const std::string& path);
    void writeFile(std::vector<Line> lines);

    void refresh();
    void load();
    std::optional<SectionRange> findSection(const std::vector<Line>& lines,
                                            std::string_view section) const;
    std::optional<size_t> findKey(const std::vector<Line>& lines, const SectionRange& range,
                                  std::string_view key) const;
    void save(std::vector<Line> lines);

    std::string path_;
    std::mutex mutex_;
    std::optional<FileSignature> loaded_;  // none: read the file before the next operation
    bool byteOrderMark_ = false;
    std::vector<Line> lines_;
    int updateDepth_ = 0;
    bool updateDirty_ = false;
    bool updateCancelled_ = false;
};

} // namespace tv
