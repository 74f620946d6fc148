#pragma once
// A program folder whose INIT.CFG names the Tcl library the build links into its own folder,
// with the build's LIBPATH: the main window started from it has a real interpreter.
#include <string>

#include "scripting/TTclInterface.h"
#include "tests/support/TempDir.h"

namespace tv::test {

inline void useRealTcl(const std::string& programFolder) {
    const TclInitConfig built = ReadTclInitConfig(std::string(TV_BUILD_DIR) + "/");
    writeFile(programFolder + "/INIT.CFG",
              "[TCL]\r\nDLLFILENAME=" + built.libPath + "\r\nLIBPATH=" + built.tclLibraryPath + "\r\n");
    writeFile(programFolder + "/Tavelkrn.tcl", "# start-up\n");
}

} // namespace tv::test
