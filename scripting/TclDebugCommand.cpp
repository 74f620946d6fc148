// tv_debug: help while writing scripts.
#include <QString>

#include "scripting/TTclInterface.h"
#include "scripting/TclConsole.h"
#include "scripting/TclRequestInfo.h"

namespace tv {

// With no option, or with an option it does not know, the command succeeds with an empty result.
Reply DebugCmd(const TclArgs& args, TTclInterface& tcl) {
    if (args.size() < 2) return Ok();
    const std::string& option = args[1];
    if (option == "socket") {
        TclRequestAddresses addresses;
        // Without a current request the addresses stay default-constructed and are shown as they
        // are.
        if (const TclRequestInfo* info = CurrentTclRequestInfo()) addresses = info->Addresses();
        tcl.Window().ShowTopInfo("RemoteHost: " + addresses.remoteHost + "  LocalHost: " + addresses.localHost +
                                 "  Host: " + addresses.host + " ClientLocalAddress: " + addresses.clientLocalAddress +
                                 " ClientRemoteAddress: " + addresses.clientRemoteAddress);
    } else if (option == "msg") {
        TclConsoleSink* console = ActiveTclTagDlg();
        // msg does nothing unless a console is open and its Eval is running.
        if (!console || !TclConsoleEvaluating()) return Ok();
        // msg with text adds a line to the console's result box, and a bare msg clears it.
        if (args.size() > 2) {
            console->AddResultLine(QString::fromStdString(args[2]));
        } else {
            console->ClearResult();
        }
    }
    return Ok();
}

} // namespace tv
