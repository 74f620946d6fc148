// tag KIND [--var T] [--prompt T] [--line T]... [--single] [--sep T] [--long] [--file T] [--message T]
//     [--script T] [--editor]: the tag dialog of KIND (input: the entry editor's @INPUT tag; nested:
// the one a nested Input Field inserts; date, file, msg or tcl) filled in as given (--var typed
// into the variable box as a user types it, a blank moving on one place) and confirmed, then
// the tag its caller inserts as one escaped line (tcl: the pick list's form, --editor the entry
// editor's). Exit 1 when OK is disabled.
// tag browse CHOSEN DICTFILE: the file box's text after Browse chose CHOSEN for a dictionary
// DICTFILE.
// Arguments take the escapes of text arguments.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <ostream>

#include "input/TInputDateTagDlg.h"
#include "input/TInputFileTagDlg.h"
#include "input/TInputMsgTagDlg.h"
#include "input/TInputTagDlg.h"
#include "input/TInputTclTagDlg.h"
#include "input/TagTexts.h"
#include "platform/InstalledService.h"
#include "platform/ScriptedFileDialogs.h"
#include "store/core/Cp1252.h"
#include "tests/tools/tvprobe/OffscreenApplication.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

struct TagArgs {
    std::string kind;
    std::string var, prompt, sep = ", ", file, message, script;
    std::vector<std::string> lines;
    bool single = false, longFormat = false, editor = false;
};

TagArgs parseTagArgs(const Args& args) {
    if (args.empty()) throw UsageError("no KIND");
    TagArgs parsed;
    parsed.kind = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return parseText(args[++i]);
        };
        if (a == "--var") parsed.var = value();
        else if (a == "--prompt") parsed.prompt = value();
        else if (a == "--line") parsed.lines.push_back(value());
        else if (a == "--single") parsed.single = true;
        else if (a == "--sep") parsed.sep = value();
        else if (a == "--long") parsed.longFormat = true;
        else if (a == "--file") parsed.file = value();
        else if (a == "--message") parsed.message = value();
        else if (a == "--script") parsed.script = value();
        else if (a == "--editor") parsed.editor = true;
        else throw UsageError("unknown argument " + a);
    }
    return parsed;
}

QString widgetText(const std::string& bytes) { return QString::fromStdString(tv::cp1252::toUtf8(bytes)); }

// Types the text into a masked box key by key; a blank moves on one place, as it does there.
void typeInto(QLineEdit* edit, const std::string& bytes) {
    edit->setFocus();
    edit->home(false);
    for (const QChar c : widgetText(bytes)) {
        if (c == ' ') {
            edit->cursorForward(false);
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

bool confirm(QPushButton* ok) {
    if (!ok->isEnabled()) return false;
    ok->click();
    return true;
}

std::optional<std::string> filledTag(const TagArgs& a) {
    const tv::TagDialogContext context;
    if (a.kind == "input" || a.kind == "nested") {
        tv::TInputTagDlg dialog(nullptr, context);
        if (a.kind == "nested") dialog.DisablePickList();
        dialog.CommentEdit->setText(widgetText(a.prompt));
        typeInto(dialog.VarEdit, a.var);
        QString list;
        for (const std::string& line : a.lines) list += widgetText(line) + '\n';
        if (a.kind == "input") dialog.PickListMemo->setPlainText(list);
        dialog.MultiSelectChk->setChecked(!a.single);
        dialog.SeparatorEdit->setText(widgetText(a.sep));
        if (!confirm(dialog.OKBtn)) return std::nullopt;
        return a.kind == "nested" ? dialog.NestedTagText() : tv::InputTagText(dialog.Answer());
    }
    if (a.kind == "date") {
        tv::TInputDateTagDlg dialog(nullptr, context);
        dialog.CommentEdit->setText(widgetText(a.prompt));
        typeInto(dialog.VarEdit, a.var);
        dialog.LongOpt->setChecked(a.longFormat);
        if (!confirm(dialog.OKBtn)) return std::nullopt;
        return tv::InputDateTagText(dialog.Answer());
    }
    if (a.kind == "file") {
        tv::TInputFileTagDlg dialog(nullptr, context);
        dialog.FileNameEdit->setText(widgetText(a.file));
        typeInto(dialog.VarEdit, a.var);
        if (!confirm(dialog.OKBtn)) return std::nullopt;
        return tv::InputFileTagText(dialog.Answer());
    }
    if (a.kind == "msg") {
        tv::TInputMsgTagDlg dialog(nullptr, context);
        dialog.Memo1->setPlainText(widgetText(a.message));
        if (!confirm(dialog.OKBtn)) return std::nullopt;
        return tv::InputMsgTagText(dialog.MessageText());
    }
    if (a.kind == "tcl") {
        tv::TInputTclTagDlg dialog(nullptr, context);
        dialog.ScriptMemo->setPlainText(widgetText(a.script));
        if (!confirm(dialog.OKBtn)) return std::nullopt;
        return tv::InputTclTagText(dialog.ScriptText(), a.editor);
    }
    throw UsageError("KIND must be input, nested, date, file, msg, tcl or browse, not " + a.kind);
}

int browse(const Args& args, std::ostream& out) {
    if (args.size() != 3) throw UsageError("browse needs CHOSEN and DICTFILE");
    tv::ScriptedFileDialogs dialogs;
    tv::InstalledService<tv::FileDialogs> installed(dialogs);
    tv::TagDialogContext context;
    context.currentFile = tv::cp1252::toUtf8(parseText(args[2]));
    tv::TInputFileTagDlg dialog(nullptr, context);
    dialogs.choose(widgetText(parseText(args[1])));
    dialog.BrowseBtnClick();
    out << escapedText(tv::cp1252::fromUtf8(dialog.FileNameEdit->text().toStdString())) << "\n";
    return 0;
}

int tagCommand(const Args& args, std::ostream& out) {
    OffscreenApplication application;
    if (!args.empty() && args[0] == "browse") return browse(args, out);
    const std::optional<std::string> tag = filledTag(parseTagArgs(args));
    if (!tag) {
        out << "OK is disabled\n";
        return 1;
    }
    out << escapedText(*tag) << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("tag",
                "KIND [--var T] [--prompt T] [--line T]... [--single] [--sep T] [--long] [--file T] [--message T] "
                "[--script T] [--editor] | browse CHOSEN DICTFILE   (KIND input, nested, date, file, msg or tcl)",
                tagCommand);

} // namespace tvprobe
