// Application services: platform identity (real or simulated), reachability
// from the machine's network interfaces, the package identifier, opening
// links through the desktop's opener (SDL_OpenURL), and the quit request.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "engine/system/application_config.h"
#include "engine/system/url_opener.h"
#include "platform/engine/application.h"

#if __has_include(<ifaddrs.h>) && !defined(__EMSCRIPTEN__)
#define CURBSIDE_HAS_IFADDRS 1
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

namespace curbside {
namespace {

struct ApplicationState {
  detail::ApplicationConfig config;
  bool quitRequested = false;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

RuntimePlatform RealPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

#ifdef CURBSIDE_HAS_IFADDRS
// Link-local addresses appear on any cable or radio that is up, even with no
// network behind it, so they say nothing about reaching the internet.
bool IsRoutableAddress(const sockaddr* address) {
  if (address == nullptr) return false;
  if (address->sa_family == AF_INET) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    return (ntohl(ipv4->sin_addr.s_addr) >> 16) != 0xA9FE;  // 169.254.0.0/16
  }
  if (address->sa_family == AF_INET6) {
    const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr);
  }
  return false;
}

bool IsConnectedInterface(const ifaddrs& entry) {
  const unsigned flags = entry.ifa_flags;
  return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
         IsRoutableAddress(entry.ifa_addr);
}

NetworkReachability MachineReachability() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
  bool connected = false;
  for (const ifaddrs* entry = interfaces; entry && !connected; entry = entry->ifa_next) {
    connected = IsConnectedInterface(*entry);
  }
  freeifaddrs(interfaces);
  return connected ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable;
}
#else
// Without interface information (the browser build) assume the network is
// there; the page itself was just loaded through it.
NetworkReachability MachineReachability() {
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}
#endif

bool StartsWithScheme(const std::string& address, std::string_view scheme) {
  // Something must follow the scheme: "https://" alone opens nothing.
  return address.size() > scheme.size() &&
         std::equal(scheme.begin(), scheme.end(), address.begin(), [](char wanted, char given) {
           return wanted == std::tolower(static_cast<unsigned char>(given));
         });
}

bool IsOpenableAddress(const std::string& address) {
  constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "market://"};
  const bool knownScheme = std::any_of(kSchemes.begin(), kSchemes.end(), [&](auto scheme) {
    return StartsWithScheme(address, scheme);
  });
  const bool visible = std::none_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
  return knownScheme && visible;
}

// Keeps a refused address on one readable log line.
std::string Printable(const std::string& text) {
  std::string printable;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      printable += c;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    printable += escaped;
  }
  return printable;
}

}  // namespace

RuntimePlatform Application::platform() {
  return State().config.simulatedPlatform.value_or(RealPlatform());
}

bool Application::isMobilePlatform() {
  const RuntimePlatform current = platform();
  return current == RuntimePlatform::Android || current == RuntimePlatform::IPhonePlayer;
}

NetworkReachability Application::internetReachability() {
  const std::optional<bool>& forced = State().config.forcedReachability;
  if (!forced) return MachineReachability();
  return *forced ? NetworkReachability::ReachableViaLocalAreaNetwork
                 : NetworkReachability::NotReachable;
}

std::string Application::identifier() {
  return State().config.identifier;
}

std::string Application::moreGamesAddress() {
  return State().config.moreGamesAddress;
}

bool Application::OpenURL(const std::string& address) {
  if (!IsOpenableAddress(address)) {
    Debug::LogError("Refused to open URL \"" + Printable(address) +
                    "\": only http, https and market addresses are opened");
    return false;
  }
  Debug::Log("Opening URL " + address);
  return !State().config.openUrlsForReal || detail::OpenWithDesktop(address);
}

void Application::Quit() {
  State().quitRequested = true;
}

bool Application::quitRequested() {
  return State().quitRequested;
}

}  // namespace curbside

namespace curbside::detail {

void ConfigureApplication(const ApplicationConfig& config) {
  State().config = config;
}

void ClearQuitRequest() {
  State().quitRequested = false;
}

}  // namespace curbside::detail
