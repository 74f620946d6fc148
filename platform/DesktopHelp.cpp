#include "platform/DesktopHelp.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <sys/stat.h>

namespace tv {

void DesktopHelp::ShowDefaultTopic(const std::string& helpFile) {
    struct stat st {};
    if (::stat(helpFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(helpFile.c_str())));
}

} // namespace tv
