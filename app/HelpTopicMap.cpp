/*
 * Turns a help context number into a topic string taken from the ini file beside the help file.
 * Topic reads the file once, on its first call, and afterwards only looks the number up in the
 * map.
 */
#include "app/HelpTopicMap.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "store/core/IniFile.h"

namespace tv {
namespace {

// Drops every byte up to the space, which covers blanks and control characters, from both ends.
std::string trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return std::string(s);
}

std::string withoutSemicolons(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ';'), text.end());
    return text;
}

} // namespace

void HelpTopicMap::read() {
    // The flag is set before the read, so a read that fails partway is never repeated.
    read_ = true;
    try {
        IniFile ini(helpFile_ + ".ini");
        prefix_ = ini.readString("PREF", "PREFIX", "");
        suffix_ = ini.readString("PREF", "SUFFIX", "");
        // Keys are trimmed so that " 12 " in the file matches context 12 as std::to_string writes
        // it. A value "intro;" becomes "intro".
        for (const auto& [name, value] : ini.readSection(prefix_)) {
            topics_[trimmed(name)] = trimmed(withoutSemicolons(value));
        }
    } catch (const std::exception&) {
        // The map keeps what was read; a broken file is not read again.
    }
}

std::string HelpTopicMap::Topic(int context) {
    if (!read_) read();
    try {
        const auto found = topics_.find(std::to_string(context));
        return prefix_ + (found == topics_.end() ? std::string() : found->second) + suffix_;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace tv
