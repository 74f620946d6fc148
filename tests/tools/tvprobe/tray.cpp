// tray ACTION...: a fresh notification-area icon on the recording backend; each call it makes
// to the area prints a line ("add TIP", "modify TIP", "remove", "popup"), and its click events
// print "OnClick" and "OnDblClick". ACTION: caption=TEXT, enable, disable, menu, nomenu,
// trigger, double, context, destroy (last).
#include <QMenu>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/RecordingTrayIconBackend.h"
#include "platform/TrayIcon.h"
#include "store/core/Cp1252Qt.h"
#include "tests/tools/tvprobe/OffscreenApplication.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

struct TrayRig {
    QMenu menu;
    tv::RecordingTrayIconBackend* area = nullptr;
    std::unique_ptr<tv::TrayIcon> icon;
};

using TrayAction = std::function<void(TrayRig&)>;

TrayAction parseAction(const std::string& text) {
    static const std::string kCaption = "caption=";
    if (text.rfind(kCaption, 0) == 0) {
        const QString caption = tv::fromCp1252(parseText(text.substr(kCaption.size())));
        return [caption](TrayRig& rig) { rig.icon->setCaption(caption); };
    }
    if (text == "enable") return [](TrayRig& rig) { rig.icon->setEnabled(true); };
    if (text == "disable") return [](TrayRig& rig) { rig.icon->setEnabled(false); };
    if (text == "menu") return [](TrayRig& rig) { rig.icon->setMenu(&rig.menu); };
    if (text == "nomenu") return [](TrayRig& rig) { rig.icon->setMenu(nullptr); };
    if (text == "trigger") return [](TrayRig& rig) { rig.area->report(tv::TrayActivation::Trigger); };
    if (text == "double") return [](TrayRig& rig) { rig.area->report(tv::TrayActivation::DoubleClick); };
    if (text == "context") return [](TrayRig& rig) { rig.area->report(tv::TrayActivation::Context); };
    if (text == "destroy") return [](TrayRig& rig) { rig.icon.reset(); };
    throw UsageError("unknown action: " + text);
}

int trayCommand(const Args& args, std::ostream& out) {
    std::vector<TrayAction> actions;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "destroy" && i + 1 != args.size()) throw UsageError("destroy comes last");
        actions.push_back(parseAction(args[i]));
    }
    OffscreenApplication application;
    TrayRig rig;
    auto area = std::make_unique<tv::RecordingTrayIconBackend>();
    rig.area = area.get();
    rig.area->onCall = [&out](const QString& call) { out << escapedText(tv::toCp1252(call)) << "\n"; };
    rig.icon = std::make_unique<tv::TrayIcon>(std::move(area));
    rig.icon->OnClick = [&out] { out << "OnClick\n"; };
    rig.icon->OnDblClick = [&out] { out << "OnDblClick\n"; };
    for (const TrayAction& action : actions) action(rig);
    // Only an explicit destroy shows the icon's end.
    if (rig.icon) rig.area->onCall = nullptr;
    return 0;
}

TVPROBE_COMMAND("tray", "ACTION... (caption=TEXT enable disable menu nomenu trigger double context destroy)",
                trayCommand);

} // namespace
} // namespace tvprobe
