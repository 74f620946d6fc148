#pragma once
// A temporary folder for one test, removed with everything in it when the test ends.
#include <string>
#include <string_view>

namespace tv::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

std::string readFile(const std::string& path);                 // empty when missing
void writeFile(const std::string& path, std::string_view bytes);
bool fileExists(const std::string& path);
// Names in a folder, sorted, without "." and "..".
std::string listFolder(const std::string& path);

} // namespace tv::test
