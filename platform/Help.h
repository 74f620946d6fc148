#pragma once
// Help files. A request opens a help file at its default topic; a file that is not there does
// nothing. The desktop one hands the file to the desktop's opener (a program started with an
// argument list, never a shell); tests install their own (InstalledService<Help>).
#include <string>

namespace tv {

class Help {
public:
    virtual ~Help() = default;
    virtual void ShowDefaultTopic(const std::string& helpFile) = 0;
};

// The installed Help, else the desktop one.
Help& CurrentHelp();

} // namespace tv
