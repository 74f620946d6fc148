#pragma once
// What an input session asks of its windows: the input box for each kind of field, messages,
// the preview and the session file dialogs. The walk works these calls out in full; the windows
// show them and hand back the user's command and choice. Texts are cp1252.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "input/InputSession.h"
#include "input/InputTags.h"
#include "platform/FileDialogs.h"

namespace tv {

struct FieldRequest {
    std::string caption;     // "Tavelkorn Input Field #n"
    std::string prompt;      // options taken out
    InputTagOptions options;
    std::string onShow;      // the @ONSHOW script; the window runs it once shown
    int fieldNo = 0;         // step number + 1
};

struct FreeFormRequest : FieldRequest {
    std::optional<std::string> previous;   // the last answer, when there is one
};
struct FreeFormReply {
    TInputSessionCommand command = icNone;
    std::string text;
};

struct PickListRequest : FieldRequest {
    std::vector<PickItem> items;
    std::vector<int> selection;   // the items selected at first
};
struct PickListReply {
    TInputSessionCommand command = icNone;
    std::vector<int> chosen;      // item indexes
};

struct DateRequest : FieldRequest {
    int64_t day = 0;              // day number of the first date
    bool longStyle = false;
};
struct DateReply {
    TInputSessionCommand command = icNone;
    int64_t day = 0;
    bool longStyle = false;
};

struct PreviewRequest {
    std::string text;   // later tags already placeholders from fieldNo + 1
    size_t offset = 0;  // where the current answer starts
    int fieldNo = 0;
};
// The preview's Save and Restore buttons: each writes the preview's result and says whether
// the preview closes.
struct PreviewActions {
    std::function<bool(TInputSessionCommand& result)> save;
    std::function<bool(TInputSessionCommand& result)> restore;
};

class SessionUi {
public:
    virtual ~SessionUi() = default;
    virtual FreeFormReply askFreeForm(const FreeFormRequest& request) = 0;
    virtual PickListReply askPickList(const PickListRequest& request) = 0;
    virtual DateReply askDate(const DateRequest& request) = 0;
    virtual TInputSessionCommand showMessage(const std::string& caption, const std::string& title,
                                             int fieldNo, const std::string& text) = 0;
    // The abort question; true for Yes.
    virtual bool confirmAbort() = 0;
    // icPreview unless Save or Restore changed the result.
    virtual TInputSessionCommand showPreview(const PreviewRequest& request, const PreviewActions& actions) = 0;
    virtual std::optional<QString> chooseSessionFile(const FileDialogRequest& request) = 0;
    virtual void showTclError(const std::string& text) = 0;
    virtual void showInfo(const std::string& text) = 0;
    virtual bool reviewWindowExists() const = 0;
    virtual void setStartText(const std::string& text) = 0;
    // The shown review window's text with its placeholders put back; none when it is not shown.
    virtual std::optional<std::string> shownReviewText() const = 0;
    virtual bool terminating() const = 0;
    virtual void walkEnded() = 0;
};

} // namespace tv
