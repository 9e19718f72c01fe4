#pragma once
// Whether this machine is connected to a network, from the state of its network interfaces:
// connected when some interface other than loopback is up, running and has an IPv4 address or
// a global IPv6 address (a link-local fe80:: address alone reaches no router). It says nothing
// about whether a given server answers. Read afresh on every call (getifaddrs).
#include <string>
#include <vector>

namespace platform {

struct NetworkInterfaceState {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  /// The address family: 4, 6, or 0 for an entry without an IP address.
  int family = 0;
  /// An IPv6 link-local address (fe80::/10).
  bool linkLocal = false;
};

class NetworkReachability {
 public:
  /// One entry per interface address, as the system lists them; empty when it cannot.
  static std::vector<NetworkInterfaceState> Interfaces();
  /// The rule above, for any list of interfaces.
  static bool AnyConnected(const std::vector<NetworkInterfaceState>& interfaces);
  /// AnyConnected(Interfaces()).
  static bool IsConnectedToNetwork();
};

}  // namespace platform
