#pragma once
// A message box component: one message text (with \n line separators and placeholders), its
// title, buttons, default button, sound and placement; shown with one call.
#include <QString>
#include <vector>

#include "store/ui/FmtValue.h"
#include "store/ui/TDialogComponent.h"

namespace tv {

class TMessageDialog : public TDialogComponent {
    Q_OBJECT
public:
    explicit TMessageDialog(QObject* owner);

    QString Text;
    TMsgDlgType MsgType = mtCustom;
    TMsgDlgButtons Buttons{mbOK};
    TMsgDlgBtn DefaultButton = mbOK;

    // The type alone; the sound stays as set (forms set both).
    void SetMsgType(TMsgDlgType type) { MsgType = type; }

    // Shows Text as it stands.
    TModalResult Execute();
    // Shows Text with its placeholders filled. Line separators are replaced in the template
    // first, so a value is shown exactly as it is. EFormatError before anything is shown when
    // the values do not fit.
    TModalResult ExecuteFmt(const std::vector<FmtValue>& values);
    // Shows text with the component's other settings.
    TModalResult ExecuteText(const QString& text);

private:
    TModalResult show(const QString& finalText);
};

} // namespace tv
