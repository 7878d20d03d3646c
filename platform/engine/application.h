// The application as a whole: platform identity, reachability, links, quit.
#pragma once

#include <string>

namespace curbside {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class Application {
 public:
  static RuntimePlatform platform();
  static bool isMobilePlatform();  // Android or iOS, real or simulated
  static NetworkReachability internetReachability();
  static std::string identifier();  // package identifier
  // The store's page that lists the maker's other games; a setting of the build.
  static std::string moreGamesAddress();
  // Opens http, https and market addresses in the desktop's opener, without
  // a shell; any other address is refused and logged. Returns false if refused.
  static bool OpenURL(const std::string& address);
  static void Quit();
  static bool quitRequested();
};

// Plain diagnostic lines, to stderr and to the log file in the data directory.
class Debug {
 public:
  static void Log(const std::string& message);
  static void LogError(const std::string& message);
};

}  // namespace curbside
