/*
 * Loads a Tcl shared library at run time and fills a table of typed function pointers from it.
 * Load opens the file, then looks up the seventeen required names into a scratch array. Only when
 * all of them are found does it copy them into functions_, so a missing name leaves the table as
 * it was. Three optional entry points are then looked up and may stay null. When Tcl_GetVersion
 * exists, a major version other than 8 empties the whole table and fails.
 */
#include "scripting/TclLibrary.h"

#include <dlfcn.h>

namespace tv {

// The position of each name here is the found[] index Load copies it from, so reordering this list
// means reordering those assignments too.
const char* const TclLibrary::kRequiredNames[kRequiredCount] = {
    "Tcl_CreateInterp", "Tcl_DeleteInterp", "Tcl_GlobalEval", "Tcl_GetStringResult", "Tcl_Init",
    "Tcl_CreateCommand", "Tcl_SetResult", "Tcl_AppendElement", "Tcl_EvalFile", "Tcl_SetVar",
    "Tcl_GetVar", "Tcl_SplitList", "Tcl_Merge", "Tcl_Free", "Tcl_OpenCommandChannel",
    "Tcl_RegisterChannel", "Tcl_UnregisterChannel",
};

namespace {

template <typename Fn>
void assign(Fn& target, void* symbol) {
    // The target's own declared type drives the cast, so each field keeps the signature it was
    // declared with.
    target = reinterpret_cast<Fn>(symbol);
}

} // namespace

bool TclLibrary::Load(const std::string& path) {
    error_.clear();
    // RTLD_NOW makes unresolvable dependencies fail here rather than at a first call; RTLD_LOCAL
    // keeps Tcl's symbols out of the global lookup of later-loaded libraries.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        // dlerror can return null, so a message naming the path stands in.
        error_ = reason ? reason : "cannot load " + path;
        return false;
    }
    void* found[kRequiredCount] = {};
    for (int i = 0; i < kRequiredCount; ++i) {
        found[i] = dlsym(handle_, kRequiredNames[i]);
        if (!found[i]) {
            error_ = std::string("Unable to find function ") + kRequiredNames[i] + " in " + path;
            // handle_ stays open and set here, so Loaded() reports true after this failure.
            return false;
        }
    }
    TclFunctions& f = functions_;
    assign(f.CreateInterp, found[0]);
    assign(f.DeleteInterp, found[1]);
    assign(f.GlobalEval, found[2]);
    assign(f.GetStringResult, found[3]);
    assign(f.Init, found[4]);
    assign(f.CreateCommand, found[5]);
    assign(f.SetResult, found[6]);
    assign(f.AppendElement, found[7]);
    assign(f.EvalFile, found[8]);
    assign(f.SetVar, found[9]);
    assign(f.GetVar, found[10]);
    assign(f.SplitList, found[11]);
    assign(f.Merge, found[12]);
    assign(f.Free, found[13]);
    assign(f.OpenCommandChannel, found[14]);
    assign(f.RegisterChannel, found[15]);
    assign(f.UnregisterChannel, found[16]);
    // A null result is kept as is: callers must test these three pointers before use.
    assign(f.FindExecutable, dlsym(handle_, "Tcl_FindExecutable"));
    assign(f.GetVersion, dlsym(handle_, "Tcl_GetVersion"));
    assign(f.CommandComplete, dlsym(handle_, "Tcl_CommandComplete"));
    // Without Tcl_GetVersion the library is accepted unchecked.
    if (f.GetVersion) {
        // Tcl 9 changed the sizes behind these entry points: calling them would corrupt memory.
        int major = 0, minor = 0, patch = 0, type = 0;
        f.GetVersion(&major, &minor, &patch, &type);
        if (major != 8) {
            error_ = "Unsupported Tcl version " + std::to_string(major) + " in " + path;
            // Resets the optional pointers as well, so no entry point of the rejected library
            // stays reachable.
            functions_ = TclFunctions{};
            return false;
        }
    }
    return true;
}

} // namespace tv
