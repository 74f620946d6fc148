#pragma once
// A launcher for tests: records every request, starts nothing, and answers as told. Installed
// while it lives.
#include <string>
#include <vector>

#include "platform/InstalledService.h"
#include "platform/Launcher.h"

namespace tv {

class RecordingLauncher : public Launcher {
public:
    struct Request {
        bool program = false;             // startProgram; else openFile
        std::string path;
        std::vector<std::string> arguments;
        std::string workingFolder;
        bool operator==(const Request&) const = default;
    };

    RecordingLauncher() : installed_(*this) {}

    // By default a request succeeds when its file exists.
    void setAnswer(bool succeed) { forced_ = succeed ? 1 : 0; }

    bool openFile(const std::string& path) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingFolder = {}) override;

    const std::vector<Request>& requests() const { return requests_; }

private:
    bool answer(const std::string& path) const;

    std::vector<Request> requests_;
    int forced_ = -1;
    InstalledService<Launcher> installed_;
};

} // namespace tv
