#pragma once
// The Tcl library, loaded at run time: the program does not link against it. The entry points
// are typed from Tcl's own header; nothing of it is linked. The library is never unloaded: a
// threaded Tcl keeps a notifier thread running inside it.
#include <tcl.h>

#include <string>

namespace tv {

struct TclFunctions {
    decltype(&::Tcl_CreateInterp) CreateInterp = nullptr;
    decltype(&::Tcl_DeleteInterp) DeleteInterp = nullptr;
    decltype(&::Tcl_GlobalEval) GlobalEval = nullptr;
    decltype(&::Tcl_GetStringResult) GetStringResult = nullptr;
    decltype(&::Tcl_Init) Init = nullptr;
    decltype(&::Tcl_CreateCommand) CreateCommand = nullptr;
    decltype(&::Tcl_SetResult) SetResult = nullptr;
    decltype(&::Tcl_AppendElement) AppendElement = nullptr;
    decltype(&::Tcl_EvalFile) EvalFile = nullptr;
    decltype(&::Tcl_SetVar) SetVar = nullptr;
    decltype(&::Tcl_GetVar) GetVar = nullptr;
    decltype(&::Tcl_SplitList) SplitList = nullptr;
    decltype(&::Tcl_Merge) Merge = nullptr;
    decltype(&::Tcl_Free) Free = nullptr;
    decltype(&::Tcl_OpenCommandChannel) OpenCommandChannel = nullptr;
    decltype(&::Tcl_RegisterChannel) RegisterChannel = nullptr;
    decltype(&::Tcl_UnregisterChannel) UnregisterChannel = nullptr;
    // Optional: their absence is no error.
    decltype(&::Tcl_FindExecutable) FindExecutable = nullptr;
    decltype(&::Tcl_GetVersion) GetVersion = nullptr;
    decltype(&::Tcl_CommandComplete) CommandComplete = nullptr;
};

class TclLibrary {
public:
    // The seventeen names every library must export, in the order they are resolved.
    static constexpr int kRequiredCount = 17;
    static const char* const kRequiredNames[kRequiredCount];

    // Opens the file (a path as it stands; the loader's search path is never used for a name
    // with a folder) and resolves the names in order. False when the file did not load, a name is
    // missing (the names after it stay unresolved) or the library is not Tcl 8; error() says why.
    bool Load(const std::string& path);
    bool Loaded() const { return handle_ != nullptr; }
    const TclFunctions& Functions() const { return functions_; }
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    TclFunctions functions_;
    std::string error_;
};

} // namespace tv
