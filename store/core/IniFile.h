#pragma once
// A light handle on the settings store of one path (see IniStore for the file's rules). Handles
// are cheap: windows open one when they read or write their section and drop it afterwards.
//
// Names and values are UTF-8. Integers are decimal with an optional sign, or hexadecimal with
// 0x; anything else reads as the default. A boolean is such an integer, true when nonzero, and
// is written as 1 or 0.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/core/IniStore.h"

namespace tv {

class IniFile {
public:
    using Entry = IniStore::Entry;

    explicit IniFile(const std::string& path);

    const std::string& fileName() const { return store_->path(); }

    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    int32_t readInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
    std::vector<Entry> readSection(std::string_view section) const;

    // Each write rewrites the file; failure raises EIniFileException "Unable to write to <path>".
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void deleteKey(std::string_view section, std::string_view key);
    void replaceSection(std::string_view section, const std::vector<Entry>& entries);
    void eraseSection(std::string_view section);

private:
    friend class IniUpdate;
    std::shared_ptr<IniStore> store_;
};

// Holds every write to the file of its handle until commit(), which writes the file once (and
// raises like a write). Leaving the scope without commit() -- an exception -- drops the held
// writes, so the file keeps what it had. Updates nest; the outermost commit writes.
class IniUpdate {
public:
    explicit IniUpdate(IniFile& ini);
    ~IniUpdate();
    IniUpdate(const IniUpdate&) = delete;
    IniUpdate& operator=(const IniUpdate&) = delete;
    void commit();

private:
    std::shared_ptr<IniStore> store_;
    bool open_ = true;
};

// The integer rule of the settings file; none when the text is no integer.
std::optional<int32_t> ParseIniInteger(std::string_view text);

// The settings file of this run. Until SetIniFileName names one it is DefaultIniFileName of the
// program file.
std::string IniFileName();
void SetIniFileName(const std::string& path);
// The program path with its file name's extension replaced by "INI", or ".INI" appended when the
// name has none (/usr/bin/tv10 gives /usr/bin/tv10.INI).
std::string DefaultIniFileName(const std::string& programPath);

// A handle on IniFileName().
IniFile OpenIniFile();

} // namespace tv
