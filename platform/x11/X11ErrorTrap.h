#pragma once
// Xlib hands protocol errors to one handler for the whole process, and its default one ends the
// process. Ours writes an error down for the connection that a trap watches (so a request that
// may fail, such as a grab of a key another program holds, can be checked) and only logs the
// others.
#include <vector>

typedef struct _XDisplay Display;

namespace tv {

class X11ErrorTrap {
public:
    struct Error {
        unsigned long serial;   // the failed request's sequence number
        int code;               // BadAccess, BadWindow, ...
    };

    // Collects the errors of the requests made on the connection until the trap goes.
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to answer every request so far, then tells what failed.
    std::vector<Error> errors();
    bool failed() { return !errors().empty(); }

    static void install();                 // once per process; openX11Connection calls it
    static void forget(Display* display);  // before the connection closes

private:
    void awaitAnswers();

    Display* display_;
    unsigned long firstSerial_;
};

} // namespace tv
