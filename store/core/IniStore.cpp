/*
 * Keeps a settings file as a list of parsed lines whose original text is written back unchanged,
 * so comments, blank lines and key order survive every write. forPath gives out one store per full
 * path. Each public operation takes the store's mutex, calls refresh to reload a changed file,
 * works on a copy of the lines and passes the result to save. save either writes the whole file at
 * once or, during an update, holds the lines until the outermost endUpdate writes them or
 * cancelUpdate drops them.
 */
#include "store/core/IniStore.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>

#include "store/core/Exceptions.h"
#include "store/core/PathUtils.h"
#include "store/core/SafeWrite.h"

namespace tv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Only A to Z are folded, so names compare case-insensitively in ASCII alone; other letters
// differing in case count as different names.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

// A line break inside a name or value would split it into lines of its own on the next read.
std::string singleLine(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

} // namespace

std::shared_ptr<IniStore> IniStore::forPath(const std::string& path) {
    static std::mutex registryMutex;
    static std::map<std::string, std::weak_ptr<IniStore>> registry;
    const std::string key = FullPath(path);
    std::lock_guard lock(registryMutex);
    // The registry holds weak pointers, so a store lives only while some handle holds it; a later
    // handle on the path gets a fresh store that rereads the file.
    if (auto existing = registry[key].lock()) return existing;
    auto store = std::make_shared<IniStore>(key);
    registry[key] = store;
    return store;
}

IniStore::IniStore(std::string path) : path_(std::move(path)) {}

IniStore::Line IniStore::parseLine(std::string text) {
    Line line;
    const std::string_view trimmed = trimBlanks(text);
    // A header's name ends at the first ']', or at the end of the line when there is none;
    // anything after the ']' is ignored.
    if (!trimmed.empty() && trimmed.front() == '[') {
        std::string_view name = trimmed.substr(1);
        name = name.substr(0, name.find(']'));
        line.kind = Line::Kind::Header;
        line.name = std::string(trimBlanks(name));
    } else if (!trimmed.empty() && trimmed.front() != ';') {
        // The split is at the first '=', so a value may contain '=' but a key cannot; name and
        // value both lose the blanks around them. Comment lines starting with ';' and lines with
        // no '=' keep only their text.
        const size_t equals = trimmed.find('=');
        if (equals != std::string_view::npos) {
            line.kind = Line::Kind::Entry;
            line.name = std::string(trimBlanks(trimmed.substr(0, equals)));
            line.value = std::string(trimBlanks(trimmed.substr(equals + 1)));
        }
    }
    line.text = std::move(text);
    return line;
}

IniStore::Line IniStore::entryLine(std::string_view key, std::string_view value) const {
    const std::string name = singleLine(trimBlanks(key));
    if (name.find('=') != std::string::npos) {
        throw EIniFileException("Unable to write to " + path_ + ": a key cannot hold \"=\" (" + name + ")");
    }
    // The line is parsed back from its own text, so the stored value is trimmed just as a later
    // read of the file would trim it.
    return parseLine(name + "=" + singleLine(value));
}

IniStore::FileSignature IniStore::signatureOf(const std::string& path) {
    FileSignature sig;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return sig;
    sig.exists = true;
    sig.device = st.st_dev;
    sig.inode = st.st_ino;
    sig.size = st.st_size;
    sig.mtimeSec = st.st_mtim.tv_sec;
    sig.mtimeNsec = st.st_mtim.tv_nsec;
    return sig;
}

void IniStore::refresh() {
    // Held changes of an update stand for the file until it is written.
    if (updateDepth_ > 0) return;
    const FileSignature now = signatureOf(path_);
    // The file is reread only when its signature differs from the one recorded at the last load.
    if (loaded_ && *loaded_ == now) return;
    load();
    loaded_ = now;
}

void IniStore::load() {
    lines_.clear();
    byteOrderMark_ = false;
    // A file that cannot be opened reads as empty, which gives a store with no lines.
    std::ifstream in(path_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view rest = bytes;
    // The mark is remembered so that writeFile puts it back.
    if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        byteOrderMark_ = true;
        rest.remove_prefix(kByteOrderMark.size());
    }
    while (!rest.empty()) {
        const size_t lf = rest.find('\n');
        std::string_view text = rest.substr(0, lf);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        // Both LF and CRLF endings are read; a last line without a break is kept, and a trailing
        // break adds no empty line.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines_.push_back(parseLine(std::string(text)));
    }
}

std::optional<IniStore::SectionRange> IniStore::findSection(const std::vector<Line>& lines,
                                                           std::string_view section) const {
    const std::string_view wanted = trimBlanks(section);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Line::Kind::Header || !sameName(lines[i].name, wanted)) continue;
        size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != Line::Kind::Header) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniStore::findKey(const std::vector<Line>& lines, const SectionRange& range,
                                        std::string_view key) const {
    const std::string_view wanted = trimBlanks(key);
    for (size_t i = range.header + 1; i < range.end; ++i) {
        if (lines[i].kind == Line::Kind::Entry && sameName(lines[i].name, wanted)) return i;
    }
    return std::nullopt;
}

void IniStore::save(std::vector<Line> lines) {
    if (updateDepth_ > 0) {
        // During an update the new lines replace lines_ at once, and since refresh does not reload
        // meanwhile, later reads in the same update see them.
        lines_ = std::move(lines);
        updateDirty_ = true;
        return;
    }
    writeFile(std::move(lines));
}

void IniStore::writeFile(std::vector<Line> lines) {
    std::string bytes = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
    for (const Line& line : lines) {
        bytes += line.text;
        bytes += "\r\n";
    }
    try {
        writeFileSafely(path_, [&](Stream& out) { out.writeBytes(bytes); });
    } catch (const Exception&) {
        // Whatever writeFileSafely raises becomes the one message the settings code promises;
        // lines_ keeps its old lines because it is replaced only after the write.
        throw EIniFileException("Unable to write to " + path_);
    }
    lines_ = std::move(lines);
    // Read back before the next operation: another process may write right after us.
    loaded_.reset();
}

std::optional<std::string> IniStore::readValue(std::string_view section, std::string_view key) {
    std::lock_guard lock(mutex_);
    refresh();
    const auto range = findSection(lines_, section);
    if (!range) return std::nullopt;
    const auto at = findKey(lines_, *range, key);
    if (!at) return std::nullopt;
    return lines_[*at].value;
}

std::vector<IniStore::Entry> IniStore::readSection(std::string_view section) {
    std::lock_guard lock(mutex_);
    refresh();
    std::vector<Entry> entries;
    const auto range = findSection(lines_, section);
    if (!range) return entries;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        if (lines_[i].kind == Line::Kind::Entry) entries.emplace_back(lines_[i].name, lines_[i].value);
    }
    return entries;
}

void IniStore::writeValue(std::string_view section, std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    refresh();
    // Working on a copy means an exception from entryLine leaves lines_ as it was.
    std::vector<Line> lines = lines_;
    const auto range = findSection(lines, section);
    if (!range) {
        // A new section goes at the end of the file.
        lines.push_back(parseLine("[" + singleLine(trimBlanks(section)) + "]"));
        lines.push_back(entryLine(key, value));
    } else if (const auto at = findKey(lines, *range, key)) {
        // Only the first matching key is replaced; any later duplicates stay.
        lines[*at] = entryLine(key, value);
    } else {
        // After the section's last key, so that trailing blank lines and comments stay below.
        size_t insertAt = range->header + 1;
        for (size_t i = range->header + 1; i < range->end; ++i) {
            if (lines[i].kind == Line::Kind::Entry) insertAt = i + 1;
        }
        // Example: a header, a=1, a blank line and ';c' give insertAt 2, so the new key goes right
        // after a=1.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entryLine(key, value));
    }
    save(std::move(lines));
}

void IniStore::deleteKey(std::string_view section, std::string_view key) {
    std::lock_guard lock(mutex_);
    refresh();
    std::vector<Line> lines = lines_;
    const auto range = findSection(lines, section);
    if (!range) return;
    // Every duplicate goes, or the next one would take the deleted key's place.
    size_t end = range->end;
    bool found = false;
    for (size_t i = range->header + 1; i < end;) {
        if (lines[i].kind == Line::Kind::Entry && sameName(lines[i].name, trimBlanks(key))) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
            found = true;
        } else {
            ++i;
        }
    }
    if (found) save(std::move(lines));
}

void IniStore::replaceSection(std::string_view section, const std::vector<Entry>& entries) {
    std::lock_guard lock(mutex_);
    refresh();
    std::vector<Line> lines = lines_;
    std::vector<Line> body;
    // The new lines are built first, so a key holding '=' raises before anything changes.
    for (const auto& [key, value] : entries) body.push_back(entryLine(key, value));
    if (const auto range = findSection(lines, section)) {
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(range->header + 1);
        // Everything between the header and the next header goes, comments and blank lines
        // included; the header line itself stays as written.
        lines.erase(first, lines.begin() + static_cast<std::ptrdiff_t>(range->end));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(range->header + 1), body.begin(),
                     body.end());
    } else {
        lines.push_back(parseLine("[" + singleLine(trimBlanks(section)) + "]"));
        lines.insert(lines.end(), body.begin(), body.end());
    }
    save(std::move(lines));
}

void IniStore::eraseSection(std::string_view section) {
    std::lock_guard lock(mutex_);
    refresh();
    std::vector<Line> lines = lines_;
    bool found = false;
    // Repeated until none is left, so every duplicate section of the name goes.
    while (const auto range = findSection(lines, section)) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                    lines.begin() + static_cast<std::ptrdiff_t>(range->end));
        found = true;
    }
    if (found) save(std::move(lines));
}

void IniStore::beginUpdate() {
    std::lock_guard lock(mutex_);
    if (updateDepth_ == 0) {
        // Only the outermost begin reloads; from then on refresh does nothing, and the held lines
        // are the store's view.
        refresh();
        updateDirty_ = false;
        updateCancelled_ = false;
    }
    ++updateDepth_;
}

void IniStore::endUpdate() {
    std::lock_guard lock(mutex_);
    // An endUpdate with no matching begin is ignored; inner levels only count down.
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    const bool write = updateDirty_ && !updateCancelled_;
    updateDirty_ = false;
    if (updateCancelled_) {
        updateCancelled_ = false;
        // A cancel at any inner level drops the whole update; clearing loaded_ makes the next
        // refresh reread the file in place of the held lines.
        loaded_.reset();
        return;
    }
    if (!write) return;
    try {
        writeFile(lines_);
    } catch (...) {
        loaded_.reset();  // the held changes are gone; what the file holds stands
        throw;
    }
}

void IniStore::cancelUpdate() {
    std::lock_guard lock(mutex_);
    if (updateDepth_ == 0) return;
    // The flag makes the outermost endUpdate discard everything as well.
    updateCancelled_ = true;
    if (--updateDepth_ > 0) return;
    updateDirty_ = false;
    updateCancelled_ = false;
    loaded_.reset();
}

} // namespace tv
