#pragma once
#include <cstdint>

namespace tv {

// An opaque window handle: an X11 window id, or a number in tests. 0 means none.
using WindowId = uint64_t;

} // namespace tv
