#pragma once
// The tag dialogs behind the entry editor's tag menu, each run modally and freed afterwards.
#include <functional>

#include "input/TagDialogContext.h"
#include "input/TagDialogs.h"

namespace tv {

class InputTagDialogs : public TagDialogs {
public:
    // The context is asked for afresh each time a dialog opens.
    explicit InputTagDialogs(std::function<TagDialogContext()> context) : context_(std::move(context)) {}

    std::optional<InputTagAnswer> AskInputTag(QWidget* owner) override;
    std::optional<InputDateTagAnswer> AskInputDateTag(QWidget* owner) override;
    std::optional<InputFileTagAnswer> AskInputFileTag(QWidget* owner) override;
    std::optional<std::string> AskInputMsgTag(QWidget* owner) override;
    std::optional<std::string> AskInputTclTag(QWidget* owner) override;

private:
    std::function<TagDialogContext()> context_;
};

} // namespace tv
