#pragma once
// One connection to the X server, closed when it goes. Each thread of the keyboard layer and
// the desktop has its own, so no connection is ever used by two threads at once.
#include <memory>
#include <string>

typedef struct _XDisplay Display;

namespace tv {

struct X11ConnectionCloser {
    void operator()(Display* display) const;
};
using X11Connection = std::unique_ptr<Display, X11ConnectionCloser>;

// The display to use: the given name, else $DISPLAY.
std::string x11DisplayName(const std::string& name = {});
// Opens a connection (with the error handler of X11ErrorTrap installed); null when the display
// cannot be reached.
X11Connection openX11Connection(const std::string& name = {});

} // namespace tv
