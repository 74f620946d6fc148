#pragma once
// The converter's command line: a source, a destination, /FILETYPE=<n> and /APPENDONLY. With
// all three of source, destination and type the run goes unattended. Parsing is a pure function
// of the parameters, the working folder and the file system, so that the program can decide
// before it opens any window.
#include <string>
#include <vector>

#include "store/core/Exceptions.h"

namespace tv {

inline constexpr const char* kCommandLineErrorMessage = "Error in command line parameter:";
inline constexpr const char* kInvalidFileTypeReason = "Invalid file type!";
inline constexpr const char* kUnrecognizedParameterReason = "Unrecognized parameter!";

// The message is the whole text shown: the heading, the parameter and the reason, CR LF between.
class ECommandLineError : public Exception {
public:
    explicit ECommandLineError(const std::string& message) : Exception(message) {}
};

struct ConverterCommandLine {
    std::string sourceFile;   // absolute; empty: none
    std::string destFile;     // absolute; empty: none
    int fileType = -1;        // -1: none
    bool appendOnly = false;
    bool unattended = false;  // source, destination and a type were given
};

// The types the type dialog selects from the command line (9 is refused).
bool IsSelectableFileType(int type);

// params: the parameters after the program name. Relative file names resolve against
// workingDir. Raises ECommandLineError for the first parameter that has a reason.
ConverterCommandLine ParseConverterCommandLine(const std::vector<std::string>& params,
                                               const std::string& workingDir);

} // namespace tv
