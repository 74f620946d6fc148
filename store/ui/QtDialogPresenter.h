#pragma once
// Real boxes: a QMessageBox for messages, a TInputDialogBox for questions, placed by the
// component's rule and shown modally.
#include "platform/DialogPresenter.h"

namespace tv {

class QtDialogPresenter : public DialogPresenter {
public:
    DialogAnswer present(const DialogRequest& request) override;
};

} // namespace tv
