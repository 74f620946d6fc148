/*
 * Records each launch request in arrival order and answers it without starting anything.
 */
#include "platform/RecordingLauncher.h"

#include <sys/stat.h>

namespace tv {

bool RecordingLauncher::answer(const std::string& path) const {
    // forced_ stays -1 until setAnswer sets it to 0 or 1. Unforced, success means the path names a
    // regular file, so a folder or a missing path fails.
    if (forced_ >= 0) return forced_ == 1;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RecordingLauncher::openFile(const std::string& path) {
    requests_.push_back({false, path, {}, {}});
    return answer(path);
}

bool RecordingLauncher::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& workingFolder) {
    requests_.push_back({true, program, arguments, workingFolder});
    return answer(program);
}

} // namespace tv
