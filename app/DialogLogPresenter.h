#pragma once
// Message and input boxes for a run of the program under test: each box is appended to a file
// as one line of JSON and answered with its default button at once, so that a test can start
// the built program, let it run without anyone at the screen, and read what it showed.
//
// A line: {"kind":"message"|"input","caption":...,"text":...,"prompt":...,"result":<modal result>}
#include <QString>

#include "platform/DialogPresenter.h"

namespace tv {

class DialogLogPresenter : public DialogPresenter {
public:
    explicit DialogLogPresenter(QString logPath) : logPath_(std::move(logPath)) {}

    DialogAnswer present(const DialogRequest& request) override;

    // The default button's result: the default when it is among the buttons, else the first of
    // them (Help closes nothing and is passed over); an input box gives OK with its default text.
    static DialogAnswer DefaultAnswer(const DialogRequest& request);

private:
    QString logPath_;
};

} // namespace tv
