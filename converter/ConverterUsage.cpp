/*
 * Builds the usage text and spots a request for it. The fixed part names the two ways to start,
 * the exit statuses and the source types; the list of types is taken from kFileTypeNames, so it
 * always matches the type dialog.
 */
#include "converter/ConverterUsage.h"

#include <algorithm>

#include "converter/ConverterCommandLine.h"
#include "converter/FileTypeNames.h"

namespace tv {

std::string ConverterUsageText() {
    std::string text =
        "TVCNV - Tavelkorn File Converter\n"
        "Tavelkorn File Converter Version 10.0\n"
        "\n"
        "Usage:\n"
        "  Tvcnv\n"
        "      Opens the window: click the Start button to convert or merge an existing file\n"
        "      to a Tavelkorn dictionary file.\n"
        "  Tvcnv /FILETYPE=n [/APPENDONLY] source destination\n"
        "      Converts the source file to the Tavelkorn dictionary file destination without\n"
        "      the window. An existing destination is merged: Append and Update, or with\n"
        "      /APPENDONLY Append Only (existing entries are not modified nor updated).\n"
        "      Without /FILETYPE= the window opens and nothing runs by itself.\n"
        "  Tvcnv /? | -h | --help\n"
        "      Shows this text.\n"
        "\n"
        "File types (n), the kind of data stored in the source file:\n";
    // Type n is kFileTypeNames[n - 1], so index 0 prints as type 1. A type that
    // IsSelectableFileType rejects is still listed, but is marked as reachable only from the
    // window.
    for (size_t i = 0; i < kFileTypeNames.size(); ++i) {
        const int type = static_cast<int>(i) + 1;
        text += "  " + std::to_string(type) + "  " + kFileTypeNames[i];
        text += IsSelectableFileType(type) ? "\n" : " (only from the window)\n";
    }
    text +=
        "\n"
        "Exit status: 0 when the destination was written (the counts on standard output),\n"
        "1 when the conversion failed (the message on standard error), 2 for a bad command line.\n";
    return text;
}

// The flag may stand anywhere, so "/FILETYPE=3 /? a b" asks for usage too. Matching is exact, so
// "/H" or "-help" does not count.
bool AsksForUsage(const std::vector<std::string>& params) {
    return std::any_of(params.begin(), params.end(),
                       [](const std::string& p) { return p == "/?" || p == "-h" || p == "--help"; });
}

} // namespace tv
