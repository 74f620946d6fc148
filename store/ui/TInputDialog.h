#pragma once
// An input box component: a title, a prompt (with \n line separators) and a default answer for
// a one-line question.
#include <QString>
#include <memory>

#include "store/ui/TDialogComponent.h"

namespace tv {

class TInputDialogBox;

class TInputDialog : public TDialogComponent {
    Q_OBJECT
public:
    explicit TInputDialog(QObject* owner);

    QString Prompt;
    QString Text;   // the default answer; after OK the answer

    // ExecutePrompt with Prompt.
    bool Execute();
    // True on OK, Text then holds the edit's text; otherwise Text stays.
    bool ExecutePrompt(const QString& prompt);

    // The box for a question, laid out for the prompt's lines and centred on the screen.
    static std::unique_ptr<TInputDialogBox> CreateBox(const QString& caption, const QString& prompt,
                                                      const QString& text);
};

} // namespace tv
