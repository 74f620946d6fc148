#pragma once
// Files go to the desktop's opener (QDesktopServices); programs are started detached.
#include "platform/Launcher.h"

namespace tv {

class DesktopLauncher : public Launcher {
public:
    bool openFile(const std::string& path) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingFolder = {}) override;
};

} // namespace tv
