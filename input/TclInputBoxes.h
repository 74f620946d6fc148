#pragma once
// The modal boxes that scripts open: a line, a memo, a message, a date and a list, each a fresh
// input box stripped down to OK and Cancel. One box at a time: a request while another box (or a
// script's file dialog) is open is refused. Each returns true for OK and changes its value only
// then. Texts are cp1252 bytes.
#include <QDate>
#include <functional>
#include <string>
#include <vector>

#include "scripting/ScriptInputBoxes.h"

class QWidget;

namespace tv {

class SessionHost;

bool TclInputString(SessionHost& host, std::string& value, const std::string& prompt);
bool TclInputMemo(SessionHost& host, std::string& value, const std::string& prompt, bool spellCheck);
// The message is emptied on OK.
bool TclInputMsg(SessionHost& host, std::string& message, const std::string& prompt);
// value as mm/dd/yyyy; one that does not read so opens on today.
bool TclInputDate(SessionHost& host, std::string& value, const std::string& prompt, QDate today);
// selections: item numbers (0 = the first item) as decimal strings; strings that are no number
// are skipped. On OK the numbers of the selected items in list order.
bool TclInputList(SessionHost& host, std::vector<std::string>& selections, const std::vector<std::string>& items,
                  const std::string& prompt, bool multiple);

// The script commands' boxes over these routines, and the session's input box, which the
// sessionBox function finds (null while no walk runs).
class TclScriptInputBoxes : public ScriptInputBoxes {
public:
    TclScriptInputBoxes(SessionHost& host, std::function<QDate()> today, std::function<QWidget*()> sessionBox);

    std::optional<std::string> askString(const std::string& prompt, const std::string& value) override;
    std::optional<std::string> askDate(const std::string& prompt, const std::string& value) override;
    std::optional<std::string> askMemo(const std::string& prompt, const std::string& value, bool spellCheck) override;
    bool showMessage(const std::string& prompt, const std::string& message) override;
    std::optional<std::vector<int>> askList(const std::string& prompt, const std::vector<std::string>& items,
                                            const std::vector<int>& selected, bool multiple) override;
    bool sessionBoxExists() const override;
    bool sessionBoxVisible() const override;
    void setSessionBoxVisible(bool visible) override;

private:
    SessionHost& host_;
    std::function<QDate()> today_;
    std::function<QWidget*()> sessionBox_;
};

} // namespace tv
