#pragma once
// The main program's help: a context number becomes a topic (HelpTopicMap over the ini file
// beside the help file), and the topic's file in the program's help folder is opened through
// the Launcher. A topic that is not there is named in a box instead.
#include <QObject>
#include <string>

#include "app/HelpTopicMap.h"
#include "store/ui/TMessageDialog.h"

namespace tv {

class THelpSystem : public QObject {
    Q_OBJECT
public:
    // helpFile: the full path of the help file; its ini file lies beside it. The box belongs to
    // owner's form.
    THelpSystem(std::string helpFile, std::string programDir, QObject* owner);

    std::string HelpContextToTopic(int context) { return map_.Topic(context); }
    // <program dir>/help/<topic>
    std::string TopicPath(const std::string& topic) const;
    // Opens the context's topic; false when it could not (the box was shown).
    bool ShowContext(int context);

    TMessageDialog* MissingTopicMsg;

private:
    HelpTopicMap map_;
    std::string programDir_;
};

} // namespace tv
