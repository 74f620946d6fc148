#include "platform/Clipboard.h"

#include <QGuiApplication>
#include <mutex>

#include "platform/MemoryClipboard.h"
#include "platform/QtClipboard.h"

namespace tv {
namespace {

std::mutex clipboardMutex;
std::shared_ptr<Clipboard> chosenClipboard;

} // namespace

Clipboard& currentClipboard() {
    std::lock_guard lock(clipboardMutex);
    if (!chosenClipboard) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            chosenClipboard = std::make_shared<QtClipboard>();
        } else {
            chosenClipboard = std::make_shared<MemoryClipboard>();
        }
    }
    return *chosenClipboard;
}

void setCurrentClipboard(std::shared_ptr<Clipboard> clipboard) {
    std::lock_guard lock(clipboardMutex);
    chosenClipboard = std::move(clipboard);
}

} // namespace tv
