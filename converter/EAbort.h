#pragma once
// The silent end of a run: raised after the run's own message box (or when the user chose
// Abort), so nothing more is shown.
#include "store/core/Exceptions.h"

namespace tv {

class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

} // namespace tv
