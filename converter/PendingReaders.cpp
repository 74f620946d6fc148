// Source types whose readers this build does not have yet: the run ends with a message before
// anything is written. Each reader that lands in a file of its own replaces its line here.
#include "converter/ConverterRun.h"
#include "store/core/Exceptions.h"

namespace tv {
namespace {

[[noreturn]] void notAvailable(int fileType) {
    throw Exception("Source files of type " + std::to_string(fileType) +
                    " cannot be converted by this version of the converter.");
}

} // namespace

void ConverterRun::ImportFlashForward(const std::string&, const std::string&) { notAvailable(9); }

} // namespace tv
