/*
 * Checks two helpers over text laid out like Linux's /proc/net/tcp. KernelEndpointText writes an
 * IPv4 endpoint the way that table does. FindTcpSocketOwner reads such a table from a stream and
 * returns the uid of the row whose local end is the peer and whose remote end is ours. Each case
 * is plain text, a header plus rows from row(), fed through an istringstream, with the uid
 * expected or nullopt.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/TcpPeerOwner.h"

namespace tv {
namespace {

// Packs a dotted address with its first byte highest, so ip(127, 0, 0, 1) is 0x7F000001.
constexpr uint32_t ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(c) << 8 | d;
}

const std::string kHeader =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

// Builds one row with the columns in the kernel's order. The uid is the eighth field, after the
// state, the two queues, the timer and the retransmit count; the fields after it fill the row to
// full width.
std::string row(int slot, const std::string& local, const std::string& remote, const std::string& state,
                const std::string& uid) {
    return "   " + std::to_string(slot) + ": " + local + " " + remote + " " + state +
           " 00000000:00000000 00:00000000 00000000  " + uid + "        0 23456 1 0000000000000000 20 4 30 10 -1\n";
}

TEST(TcpPeerOwner, TheEndpointIsPrintedAsTheKernelPrintsIt) {
    // The address comes out lowest byte first, so 0x7F000001 prints as 0100007F. The port prints
    // in plain hex, 8080 as 1F90.
    EXPECT_EQ(KernelEndpointText({ip(127, 0, 0, 1), 8080}), "0100007F:1F90");
    EXPECT_EQ(KernelEndpointText({ip(10, 0, 0, 5), 54321}), "0500000A:D431");
}

TEST(TcpPeerOwner, FindsTheUidOfTheRowWithThePeersEndOnly) {
    const TcpEndpoint peer{ip(127, 0, 0, 1), 54321};
    const TcpEndpoint ours{ip(127, 0, 0, 1), 8080};
    const TcpEndpoint otherPeer{ip(10, 0, 0, 5), 54321};
    const std::string listening = row(0, "0100007F:1F90", "00000000:0000", "0A", "1000");
    const std::string serverEnd = row(1, "0100007F:1F90", "0100007F:D431", "01", "1000");
    const std::string peerEnd = row(2, "0100007F:D431", "0100007F:1F90", "01", "1001");
    struct Case {
        const char* name;
        std::string table;
        TcpEndpoint peer, ours;
        std::optional<uint32_t> uid;
    };
    const Case cases[] = {
        {"the peer's row among the server's", kHeader + listening + serverEnd + peerEnd, peer, ours, 1001},
        {"the same ports, the addresses swapped",
         kHeader + row(0, "0100007F:D431", "0500000A:1F90", "01", "1001"), otherPeer, ours, std::nullopt},
        {"a listening row with the very endpoints", kHeader + row(0, "0100007F:D431", "0100007F:1F90", "0A", "1001"),
         peer, ours, std::nullopt},
        {"malformed and truncated rows skipped",
         kHeader + "garbage\n" + "   3: 0100007F:D431 0100007F:1F90 01 00000000:00000000\n" +
             row(4, "0100007F:D431", "0100007F:1F90", "01", "10x1") +
             row(5, "0100007F:D431", "0100007F:1F90", "01", "99999999999") +
             "   6 0100007F:D431 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1002 0 1\n" + peerEnd,
         peer, ours, 1001},
        {"a last row without its line end", kHeader + peerEnd.substr(0, peerEnd.size() - 1), peer, ours, 1001},
        {"no row for the peer", kHeader + listening + serverEnd, peer, ours, std::nullopt},
        {"an empty table", "", peer, ours, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream table(c.table);
        EXPECT_EQ(FindTcpSocketOwner(table, c.peer, c.ours), c.uid);
    }
}

} // namespace
} // namespace tv
