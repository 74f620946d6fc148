#pragma once
// The seam between the message and input box components and the boxes on the screen. A
// component resolves everything of its own (line breaks, values, stay-on-top rule, the owner
// form) and hands over one request; the presenter builds the box, places it by the rule, shows it
// modally and returns what the user chose. The Qt presenter draws real boxes; tests install a
// recording presenter that answers from a script.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <initializer_list>

namespace tv {

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : uint8_t {
    mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp
};

// A set of buttons, written like the class library's sets: {mbYes, mbNo}.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) bits_ |= bit(b);
    }
    constexpr bool contains(TMsgDlgBtn b) const { return (bits_ & bit(b)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr TMsgDlgButtons& insert(TMsgDlgBtn b) { bits_ |= bit(b); return *this; }
    constexpr TMsgDlgButtons& erase(TMsgDlgBtn b) { bits_ &= static_cast<uint16_t>(~bit(b)); return *this; }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    static constexpr uint16_t bit(TMsgDlgBtn b) { return static_cast<uint16_t>(1u << b); }
    uint16_t bits_ = 0;
};

enum TMsgDlgPosition : uint8_t { poScreenCenter, poParentCenter, poDesigned };

// Modal results: what a modal form returns when it closes. Forms may return other values too.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

// The modal result a box's button gives; mbHelp closes nothing (mrNone).
constexpr TModalResult ModalResultOf(TMsgDlgBtn b) {
    switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
    }
    return mrNone;
}

struct DialogRequest {
    enum class Kind : uint8_t { Message, Input };
    Kind kind = Kind::Message;
    QString text;      // message: the final text, "\n" between lines; input: the default answer
    QString prompt;    // input: the final prompt, "\n" between lines
    QString caption;   // message: empty keeps the title of the type; input: the title as it is
    TMsgDlgType msgType = mtCustom;           // message only
    TMsgDlgButtons buttons{mbOK};             // message only
    TMsgDlgBtn defaultButton = mbOK;          // message only; applies when among buttons
    int32_t helpContext = 0;
    bool stayOnTop = false;                   // already decided by the component
    TMsgDlgPosition position = poParentCenter;
    int positionLeft = -1;                    // poDesigned; -1 leaves that coordinate alone
    int positionTop = -1;
    QPointer<QWidget> owner;                  // the owner form, for poParentCenter; may be null
};

struct DialogAnswer {
    TModalResult result = mrCancel;   // closing a box without a button gives mrCancel
    QString text;                     // input: the edit's text (meaningful on mrOk)
};

class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    // Shows the box modally and returns when it closed.
    virtual DialogAnswer present(const DialogRequest& request) = 0;
};

} // namespace tv
