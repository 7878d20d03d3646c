/*
 * Reads and writes the window's position, size and fullscreen flag as one small JSON object.
 * Reading is all or nothing: a placement is returned if the five values pass their checks,
 * otherwise none. Writing goes through a scratch file in the same directory, which takes the real
 * name once its contents have been flushed.
 */
#include "app/window_settings.h"

#include <fstream>
#include <system_error>

#include "engine/store/settings_file.h"
#include "platform/engine/application.h"

namespace curbside::detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "window.json";
constexpr const char* kWhat = "Window settings";
// Screen coordinates beyond this are a damaged file, not a desktop.
constexpr int kMaxCoordinate = 1 << 20;

// The value is range-checked as a long long before it is narrowed, so 3000000000 is refused
// instead of wrapping into a plausible int. The limits themselves pass: 1048576 is accepted,
// 1048577 is not. A number written as 10.0 counts as a float and is refused too.
std::optional<int> Coordinate(const nlohmann::json& settings, const char* key) {
  const auto found = settings.find(key);
  if (found == settings.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<long long>();
  if (value < -kMaxCoordinate || value > kMaxCoordinate) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::optional<WindowPlacement> ReadWindowSettings(const fs::path& stateDir) {
  const fs::path file = stateDir / kFileName;
  const std::optional<nlohmann::json> settings = ReadSettingsFile(file, kWhat);
  // An unusable file was logged as it was read, and reads as empty.
  if (!settings || settings->empty()) return std::nullopt;
  const auto x = Coordinate(*settings, "x");
  const auto y = Coordinate(*settings, "y");
  const auto width = Coordinate(*settings, "width");
  const auto height = Coordinate(*settings, "height");
  const auto fullscreen = settings->find("fullscreen");
  if (!x || !y || !width || !height || fullscreen == settings->end() || !fullscreen->is_boolean()) {
    Debug::LogError(std::string(kWhat) + " " + PathForLog(file) +
                    ": needs whole numbers x, y, width and height and a boolean fullscreen; "
                    "ignored");
    return std::nullopt;
  }
  return WindowPlacement{{*x, *y, *width, *height}, fullscreen->get<bool>()};
}

void WriteWindowSettings(const fs::path& stateDir, const WindowPlacement& placement) {
  const fs::path file = stateDir / kFileName;
  const fs::path scratch = stateDir / (std::string(kFileName) + ".new");
  const nlohmann::json settings = {{"x", placement.windowed.x},
                                   {"y", placement.windowed.y},
                                   {"width", placement.windowed.width},
                                   {"height", placement.windowed.height},
                                   {"fullscreen", placement.fullscreen}};
  std::error_code error;
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(scratch, std::ios::trunc);
    out << settings.dump(2) << '\n';
    // A failed open or write leaves the stream in a failed state, so this one test covers those as
    // well as the flush.
    if (!out.flush()) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) fs::rename(scratch, file, error);
  if (!error) return;
  fs::remove(scratch);
  Debug::LogError("Cannot write " + std::string(kWhat) + " " + PathForLog(file) + ": " +
                  error.message());
}

}  // namespace curbside::detail
