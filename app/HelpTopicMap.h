#pragma once
// Help contexts to help topics. Beside the help file lies an ini file of the same name followed
// by ".ini": [PREF] gives PREFIX and SUFFIX, and the section named by the PREFIX text maps
// context numbers to topic names. The map is read at the first request and kept.
#include <map>
#include <string>

namespace tv {

class HelpTopicMap {
public:
    explicit HelpTopicMap(std::string helpFile) : helpFile_(std::move(helpFile)) {}

    // PREFIX + the context's topic name + SUFFIX; a context the map lacks gives PREFIX + SUFFIX,
    // so without the ini file every topic is empty.
    std::string Topic(int context);

private:
    void read();

    std::string helpFile_;
    bool read_ = false;
    std::string prefix_, suffix_;
    std::map<std::string, std::string> topics_;
};

} // namespace tv
