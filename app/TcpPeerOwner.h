#pragma once
// Who owns the other end of a loopback connection: the kernel's table of TCP sockets
// (/proc/net/tcp) names the uid of every socket on this machine, so the command server can tell
// the user's own programs from another user's.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace tv {

struct TcpEndpoint {
    uint32_t address = 0;   // IPv4, host byte order
    uint16_t port = 0;
};

// The endpoint as the table prints it: the raw 32-bit address as 8 hex digits, the port as 4
// ("0100007F:1F90" for 127.0.0.1:8080 on a little-endian machine).
std::string KernelEndpointText(const TcpEndpoint& endpoint);

// The uid of the table's socket whose local end is local and whose remote end is remote; the
// table is read line by line, rows that do not parse are skipped. None when no row matches.
std::optional<uint32_t> FindTcpSocketOwner(std::istream& table, const TcpEndpoint& local, const TcpEndpoint& remote);

class TcpPeerOwner {
public:
    // The uid of the peer's socket of a connection between peer and ours, from the machine's
    // table; none when the table has no such socket or cannot be read.
    static std::optional<uint32_t> PeerUid(const TcpEndpoint& peer, const TcpEndpoint& ours);
};

} // namespace tv
