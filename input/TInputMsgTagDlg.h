#pragma once
// The @INPUTMSG tag dialog: the message to show.
#include <string>

#include "input/TagDialogFrame.h"

class QPlainTextEdit;

namespace tv {

class TInputMsgTagDlg : public TagDialogFrame {
    Q_OBJECT
public:
    TInputMsgTagDlg(QWidget* owner, const TagDialogContext& context);

    // cp1252 with CR LF line ends.
    std::string MessageText() const;

    QPlainTextEdit* Memo1 = nullptr;
};

} // namespace tv
