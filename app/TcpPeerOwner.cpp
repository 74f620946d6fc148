/*
 * Finds the uid that owns one end of a TCP connection by reading the kernel's IPv4 socket table as
 * text. PeerUid opens /proc/net/tcp and hands the stream to FindTcpSocketOwner. That function
 * formats both endpoints as the table prints them, then takes the first row whose local and remote
 * columns match. Rows that are malformed, listening, or carry a uid that is not a plain decimal
 * fitting 32 bits are skipped rather than ending the search.
 */
#include "app/TcpPeerOwner.h"

#include <arpa/inet.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace tv {
namespace {

constexpr const char* kTcpTable = "/proc/net/tcp";
constexpr const char* kListenState = "0A";

// snprintf writes uppercase hex while the table's case may differ, so the comparison ignores case.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// At most 10 digits, the width of the largest 32-bit number; wider 10-digit values are turned away
// by the range check after stoul.
bool isDecimal(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

} // namespace

std::string KernelEndpointText(const TcpEndpoint& endpoint) {
    // Room for 8 digits, a colon, 4 digits and the terminating NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%08X:%04X", static_cast<unsigned>(htonl(endpoint.address)),
                  static_cast<unsigned>(endpoint.port));
    return text;
}

std::optional<uint32_t> FindTcpSocketOwner(std::istream& table, const TcpEndpoint& local, const TcpEndpoint& remote) {
    const std::string localText = KernelEndpointText(local);
    const std::string remoteText = KernelEndpointText(remote);
    std::string line;
    while (std::getline(table, line)) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
        std::istringstream fields(line);
        std::string slot, rowLocal, rowRemote, state, queues, timer, retransmits, uid;
        // A line with fewer than eight columns is skipped. The header row parses, but its first
        // column has no trailing colon, so the next test drops it.
        if (!(fields >> slot >> rowLocal >> rowRemote >> state >> queues >> timer >> retransmits >> uid)) continue;
        if (slot.empty() || slot.back() != ':') continue;
        if (!sameText(rowLocal, localText) || !sameText(rowRemote, remoteText)) continue;
        // A listening row has no remote peer, so it never names a connection's owner.
        if (sameText(state, kListenState) || !isDecimal(uid)) continue;
        const unsigned long value = std::stoul(uid);
        if (value > UINT32_MAX) continue;
        return static_cast<uint32_t>(value);
    }
    return std::nullopt;
}

std::optional<uint32_t> TcpPeerOwner::PeerUid(const TcpEndpoint& peer, const TcpEndpoint& ours) {
    std::ifstream table(kTcpTable);
    // An unreadable table gives none, just like a table with no matching row.
    if (!table) return std::nullopt;
    // The peer is passed as the local end, so the row found is the peer's own socket and its uid
    // is the peer's owner.
    return FindTcpSocketOwner(table, peer, ours);
}

} // namespace tv
