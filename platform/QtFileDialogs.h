#pragma once
// File dialogs drawn by Qt's own dialog (never the desktop's), so that they look and behave the
// same everywhere and tests can drive them.
#include "platform/FileDialogs.h"

namespace tv {

class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> run(const FileDialogRequest& request) override;
};

} // namespace tv
