/*
 * Reduces the system's list of interface addresses to plain records and applies the connection
 * rule to them. The rule works on the records alone and makes no system call itself.
 */
#include "platform/sdk/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {

std::vector<NetworkInterfaceState> NetworkReachability::Interfaces() {
  std::vector<NetworkInterfaceState> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    NetworkInterfaceState s;
    s.name = a->ifa_name ? a->ifa_name : "";
    s.up = (a->ifa_flags & IFF_UP) != 0;
    s.running = (a->ifa_flags & IFF_RUNNING) != 0;
    s.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    // An entry can come without an address; it keeps family 0 and so never counts as connected.
    if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET) {
      s.family = 4;
    } else if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET6) {
      s.family = 6;
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      // The /10 prefix covers the whole first byte and the top two bits of the second, so fe80 to
      // febf match and fec0 does not.
      s.linkLocal = in6->sin6_addr.s6_addr[0] == 0xfe && (in6->sin6_addr.s6_addr[1] & 0xc0) == 0x80;
    }
    out.push_back(std::move(s));
  }
  freeifaddrs(list);
  return out;
}

bool NetworkReachability::AnyConnected(const std::vector<NetworkInterfaceState>& interfaces) {
  for (const NetworkInterfaceState& s : interfaces) {
    if (!s.up || !s.running || s.loopback) continue;
    if (s.family == 4 || (s.family == 6 && !s.linkLocal)) return true;
  }
  return false;
}

bool NetworkReachability::IsConnectedToNetwork() { return AnyConnected(Interfaces()); }

}  // namespace platform
