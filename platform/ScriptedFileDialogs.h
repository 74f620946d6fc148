#pragma once
// File dialogs for tests: each request is recorded and answered from a script, without a window.
//
//   tv::ScriptedFileDialogs dialogs;
//   dialogs.choose("/tmp/x/new.tpf").cancel();
//   controller.SaveAs1Click();     // gets the path; the next dialog is cancelled
//   EXPECT_EQ(dialogs.requests().at(0).title, "Save Dictionary");
//
// A dialog that comes when the script is used up is cancelled and counted in unscripted().
#include <deque>
#include <optional>
#include <vector>

#include "platform/FileDialogs.h"

namespace tv {

class ScriptedFileDialogs : public FileDialogs {
public:
    // The next dialog returns path (taken as chosen, whatever the dialog's rules).
    ScriptedFileDialogs& choose(const QString& path);
    ScriptedFileDialogs& cancel();

    const std::vector<FileDialogRequest>& requests() const { return requests_; }
    int unscripted() const { return unscripted_; }
    int unusedAnswers() const { return static_cast<int>(script_.size()); }

    std::optional<QString> run(const FileDialogRequest& request) override;

private:
    std::deque<std::optional<QString>> script_;
    std::vector<FileDialogRequest> requests_;
    int unscripted_ = 0;
};

} // namespace tv
