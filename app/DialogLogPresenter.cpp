/*
 * Answers each box with DefaultAnswer without showing it and appends one compact JSON object per
 * box to logPath_; "result" holds the modal result as a number.
 */
#include "app/DialogLogPresenter.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace tv {

DialogAnswer DialogLogPresenter::DefaultAnswer(const DialogRequest& request) {
    if (request.kind == DialogRequest::Kind::Input) return {mrOk, request.text};
    // A default of Help, or one not among the buttons, falls to the loop. With Yes, No and Cancel
    // and a default of Help, the answer is Yes; with no usable buttons it is Cancel.
    if (request.defaultButton != mbHelp && request.buttons.contains(request.defaultButton)) return {ModalResultOf(request.defaultButton), {}};
    for (int b = mbYes; b <= mbHelp; ++b) {
        const auto button = static_cast<TMsgDlgBtn>(b);
        if (request.buttons.contains(button) && button != mbHelp) return {ModalResultOf(button), {}};
    }
    return {mrCancel, {}};
}

DialogAnswer DialogLogPresenter::present(const DialogRequest& request) {
    const DialogAnswer answer = DefaultAnswer(request);
    QJsonObject line;
    const bool input = request.kind == DialogRequest::Kind::Input;
    line.insert(QStringLiteral("kind"), input ? QStringLiteral("input") : QStringLiteral("message"));
    line.insert(QStringLiteral("caption"), request.caption);
    line.insert(QStringLiteral("text"), request.text);
    if (input) line.insert(QStringLiteral("prompt"), request.prompt);
    line.insert(QStringLiteral("result"), answer.result);
    QFile file(logPath_);
    // The file is opened anew for each box; when it cannot be opened, no line is written but the
    // answer is still returned.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact));
        file.write("\n");
    }
    return answer;
}

} // namespace tv
