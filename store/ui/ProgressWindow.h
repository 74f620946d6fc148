#pragma once
// The progress window of a long dictionary load or save: the reader's or writer's bar and a label
// under it, shown without being modal; destroying it hides and releases it.
#include <QString>

#include "store/core/ProgressSink.h"

namespace tv {

class ProgressWindow : public ProgressSink {
public:
    virtual void SetLabel(const QString& text) = 0;
    // Shows the window, not modal.
    virtual void ShowProgress() = 0;
};

} // namespace tv
