#pragma once
// A QApplication of the probe's own on the offscreen platform, for the subcommands that need
// widgets.
#include <QApplication>
#include <QByteArray>
#include <memory>

namespace tvprobe {

class OffscreenApplication {
public:
    OffscreenApplication() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }

private:
    int argc_ = 1;
    char name_[8] = "tvprobe";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

} // namespace tvprobe
