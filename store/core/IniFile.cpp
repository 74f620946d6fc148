/*
 * Gives IniFile and IniUpdate their behaviour by forwarding to the IniStore that every handle on
 * the same full path shares, turning integers and booleans into text and back on the way.
 * ParseIniInteger is the one conversion rule for reads. The settings file name of the run lives in
 * a single mutex-guarded global, filled from the program path on first use.
 */
#include "store/core/IniFile.h"

#include <cctype>
#include <mutex>

#include "store/core/PathUtils.h"

namespace tv {
namespace {

std::mutex iniFileNameMutex;
std::optional<std::string> iniFileName;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<int32_t> ParseIniInteger(std::string_view text) {
    // size > 2 keeps a bare '0x' out of this branch, so it fails as a decimal instead; a sign
    // never goes with hex, so '-0x1' is no integer.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint64_t value = 0;
        for (char c : text.substr(2)) {
            const int digit = hexDigit(c);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<uint64_t>(digit);
            // Checked after every digit, so leading zeros are harmless, but a ninth significant
            // digit stops the parse before the value could grow further.
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        // Eight hex digits cover the whole 32 bits: 0xFFFFFFFF is -1, as colours store it.
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One past INT32_MAX is let through so that -2147483648 parses; a positive 2147483648
        // fails the range check below.
        if (value > int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

IniFile::IniFile(const std::string& path) : store_(IniStore::forPath(path)) {}

IniUpdate::IniUpdate(IniFile& ini) : store_(ini.store_) { store_->beginUpdate(); }

IniUpdate::~IniUpdate() {
    if (open_) store_->cancelUpdate();
}

void IniUpdate::commit() {
    if (!open_) return;
    // open_ is cleared before endUpdate so that, should the write raise, the destructor does not
    // cancel a level endUpdate has already closed; in a nested update that would close the outer
    // level.
    open_ = false;
    store_->endUpdate();
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto value = store_->readValue(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                             int32_t defaultValue) const {
    const auto value = store_->readValue(section, key);
    if (!value) return defaultValue;
    return ParseIniInteger(*value).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
    const auto value = store_->readValue(section, key);
    if (!value) return defaultValue;
    const auto number = ParseIniInteger(*value);
    // A value that is no integer, such as 'yes', reads as the default rather than as false.
    return number ? *number != 0 : defaultValue;
}

std::vector<IniFile::Entry> IniFile::readSection(std::string_view section) const {
    return store_->readSection(section);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    store_->writeValue(section, key, value);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int32_t value) {
    store_->writeValue(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    store_->writeValue(section, key, value ? "1" : "0");
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    store_->deleteKey(section, key);
}

void IniFile::replaceSection(std::string_view section, const std::vector<Entry>& entries) {
    store_->replaceSection(section, entries);
}

void IniFile::eraseSection(std::string_view section) { store_->eraseSection(section); }

std::string DefaultIniFileName(const std::string& programPath) {
    const size_t slash = programPath.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = programPath.rfind('.');
    // The dot must come after the last '/', so /opt/tv.d/tv10 gives /opt/tv.d/tv10.INI; a name
    // that starts with a dot gets .INI appended.
    if (dot != std::string::npos && dot > nameStart) return programPath.substr(0, dot) + ".INI";
    return programPath + ".INI";
}

std::string IniFileName() {
    std::lock_guard lock(iniFileNameMutex);
    // Computed on first use under the lock, so a name set earlier by SetIniFileName is never
    // replaced.
    if (!iniFileName) iniFileName = DefaultIniFileName(GetProgramFile());
    return *iniFileName;
}

void SetIniFileName(const std::string& path) {
    std::lock_guard lock(iniFileNameMutex);
    iniFileName = path;
}

IniFile OpenIniFile() { return IniFile(IniFileName()); }

} // namespace tv
