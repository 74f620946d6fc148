#include "platform/DesktopLauncher.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <sys/stat.h>

#include "platform/InstalledService.h"

namespace tv {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

QString decoded(const std::string& path) { return QFile::decodeName(path.c_str()); }

} // namespace

bool DesktopLauncher::openFile(const std::string& path) {
    if (!isRegularFile(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(decoded(path)));
}

bool DesktopLauncher::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& workingFolder) {
    if (!isRegularFile(program)) return false;
    QStringList args;
    for (const std::string& a : arguments) args << decoded(a);
    return QProcess::startDetached(decoded(program), args, decoded(workingFolder));
}

Launcher& CurrentLauncher() {
    if (Launcher* installed = InstalledService<Launcher>::get()) return *installed;
    static DesktopLauncher desktopLauncher;
    return desktopLauncher;
}

} // namespace tv
