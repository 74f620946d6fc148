#pragma once
// Starting other programs and opening files for the user: a program is started with an argument
// list, never through a shell, and a file is handed to the desktop's opener for its type. The
// desktop one does the real thing; tests install a recording one (InstalledService<Launcher>).
#include <string>
#include <vector>

namespace tv {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens an existing file with the desktop's default program for it; false when the file is
    // missing or no program took it.
    virtual bool openFile(const std::string& path) = 0;
    // Starts program with arguments (in workingFolder when one is given) and does not wait for
    // it; false when it could not start.
    virtual bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingFolder = {}) = 0;
};

// The installed Launcher, else the desktop one.
Launcher& CurrentLauncher();

} // namespace tv
