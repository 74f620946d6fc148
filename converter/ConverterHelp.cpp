/*
 * Both ways into help, the function and F1 on a form, open Tvcnv.chm from the program folder at
 * its default topic.
 */
#include "converter/ConverterHelp.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "platform/Help.h"
#include "store/core/PathUtils.h"

namespace tv {

void ShowConverterHelp() { CurrentHelp().ShowDefaultTopic(JoinPath(GetProgramDir(), "Tvcnv.chm")); }

void InstallHelpKey(QWidget* form) {
    // The shortcut is parented to the form and goes when the form does.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), form);
    QObject::connect(key, &QShortcut::activated, form, [] { ShowConverterHelp(); });
}

} // namespace tv
