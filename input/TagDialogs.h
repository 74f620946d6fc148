#pragma once
// The dialogs that build input tags, as the entry editor's tag menu asks them. Texts are cp1252;
// names and prompts come back trimmed. No answer means the user cancelled.
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tv {

struct InputTagAnswer {
    std::string varName;
    std::string prompt;
    std::vector<std::string> pickList;   // one item a line, without line ends
    bool multiSelect = true;
    bool useGroups = false;
    bool autonumber = false;
    std::string separator = ", ";
};

struct InputDateTagAnswer {
    std::string varName;
    std::string prompt;
    bool longFormat = false;
};

struct InputFileTagAnswer {
    std::string varName;
    std::string fileName;
};

class TagDialogs {
public:
    virtual ~TagDialogs() = default;
    virtual std::optional<InputTagAnswer> AskInputTag(QWidget* owner) = 0;
    virtual std::optional<InputDateTagAnswer> AskInputDateTag(QWidget* owner) = 0;
    virtual std::optional<InputFileTagAnswer> AskInputFileTag(QWidget* owner) = 0;
    virtual std::optional<std::string> AskInputMsgTag(QWidget* owner) = 0;
    virtual std::optional<std::string> AskInputTclTag(QWidget* owner) = 0;
};

} // namespace tv
