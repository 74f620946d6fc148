/*
 * Turns help context numbers into topic files and opens them through the Launcher. When a context
 * has no topic, or its file cannot be opened, the path is named in an information box instead.
 */
#include "app/THelpSystem.h"

#include "platform/Launcher.h"
#include "store/core/PathUtils.h"

namespace tv {

THelpSystem::THelpSystem(std::string helpFile, std::string programDir, QObject* owner)
    : QObject(owner), MissingTopicMsg(new TMessageDialog(owner)), map_(std::move(helpFile)),
      programDir_(std::move(programDir)) {
    MissingTopicMsg->Caption = QStringLiteral("Tavelkorn");
    MissingTopicMsg->MsgType = mtInformation;
    MissingTopicMsg->MsgBeep = mbInformation;
    MissingTopicMsg->Text = QStringLiteral("The help topic %s is not installed.");
    // Help is asked from windows that stay on top too (the review window): never below them.
    MissingTopicMsg->StayOnTop = stAlways;
}

std::string THelpSystem::TopicPath(const std::string& topic) const {
    return JoinPath(JoinPath(programDir_, "help"), topic);
}

bool THelpSystem::ShowContext(int context) {
    const std::string topic = HelpContextToTopic(context);
    const std::string path = TopicPath(topic);
    // An empty topic skips the open. The box then puts the path TopicPath built, in double quotes,
    // in place of the %s in its text.
    if (!topic.empty() && CurrentLauncher().openFile(path)) return true;
    MissingTopicMsg->ExecuteFmt({QString::fromStdString("\"" + path + "\"")});
    return false;
}

} // namespace tv
