#pragma once
// Opens an existing help file with the desktop's opener for its type.
#include "platform/Help.h"

namespace tv {

class DesktopHelp : public Help {
public:
    void ShowDefaultTopic(const std::string& helpFile) override;
};

} // namespace tv
