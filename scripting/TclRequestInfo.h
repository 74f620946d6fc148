#pragma once
// The command-server request a script is running for, as tv_debug socket reports it. The
// server registers itself while it listens; outside a request the client values are empty.
#include <string>

namespace tv {

struct TclRequestAddresses {
    std::string remoteHost;            // the client's host name
    std::string localHost;             // the client connection's local host name
    std::string host;                  // the listening socket's host name; empty when none listens
    std::string clientLocalAddress;
    std::string clientRemoteAddress;
};

class TclRequestInfo {
public:
    virtual ~TclRequestInfo() = default;
    virtual TclRequestAddresses Addresses() const = 0;
};

namespace detail {
inline TclRequestInfo* tclRequestInfo = nullptr;
} // namespace detail

// Null while no server exists.
inline TclRequestInfo* CurrentTclRequestInfo() { return detail::tclRequestInfo; }
inline void SetTclRequestInfo(TclRequestInfo* info) { detail::tclRequestInfo = info; }

} // namespace tv
