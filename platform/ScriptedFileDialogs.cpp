/*
 * Answers each dialog from a queue of scripted answers, oldest first, and records every request.
 */
#include "platform/ScriptedFileDialogs.h"

namespace tv {

ScriptedFileDialogs& ScriptedFileDialogs::choose(const QString& path) {
    script_.emplace_back(path);
    return *this;
}

ScriptedFileDialogs& ScriptedFileDialogs::cancel() {
    script_.emplace_back(std::nullopt);
    return *this;
}

std::optional<QString> ScriptedFileDialogs::run(const FileDialogRequest& request) {
    requests_.push_back(request);
    if (script_.empty()) {
        ++unscripted_;
        return std::nullopt;
    }
    // The front entry is read before it is popped; a cancel entry is consumed just like a chosen
    // path.
    const bool chosen = script_.front().has_value();
    const QString path = chosen ? *script_.front() : QString();
    script_.pop_front();
    if (!chosen) return std::nullopt;
    return path;
}

} // namespace tv
