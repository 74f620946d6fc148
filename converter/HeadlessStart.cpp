/*
 * Decides from the parameters and the environment whether the converter may start without a
 * screen. It mutes the toolkit's lesser messages with a handler that passes only critical and
 * fatal ones on to the handler it replaced.
 */
#include "converter/HeadlessStart.h"

#include <QtGlobal>
#include <cstdlib>
#include <filesystem>

#include "converter/ConverterCommandLine.h"

namespace tv {
namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

QtMessageHandler defaultHandler = nullptr;

void keepOnlyCriticalMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && defaultHandler) defaultHandler(type, context, message);
}

} // namespace

bool RunsUnattended(const std::vector<std::string>& params) {
    std::error_code error;
    const std::string workingDir = std::filesystem::current_path(error).string();
    try {
        return ParseConverterCommandLine(params, workingDir).unattended;
    } catch (const ECommandLineError&) {
        return true;
    }
}

bool HasDisplay() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"); }


void SilenceToolkitNotices() { defaultHandler = qInstallMessageHandler(keepOnlyCriticalMessages); }

} // namespace tv
