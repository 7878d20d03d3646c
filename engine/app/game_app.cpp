/*
 * Turns a command line into one run of the game and an exit status. RunGame parses the arguments
 * and hands them to Run, which reads the script, prepares the data directory, starts the services,
 * builds the runtime with or without a window and loads the first scene. Frames then run until the
 * script is done, a limit is reached or a quit is requested. Steps that fail throw, and RunGame
 * turns what it catches into a line on stderr and a status.
 */
#include "engine/app/game_app.h"

#include <iostream>

#include "engine/ads/ads_setup.h"
#include "engine/app/app_setup.h"
#include "engine/app/command_line.h"
#include "engine/app/runtime.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "engine/script/script_runner.h"
#include "platform/engine/input.h"

namespace curbside::detail {

namespace {

constexpr const char* kFirstScene = "Splash";
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// An error that carries its own exit status: 1 for a script that failed while running, 2 for a run
// that could not be set up.
class Failure : public std::runtime_error {
 public:
  Failure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

std::filesystem::path PrepareDataDirectory(const CommandLine& line) {
  const std::filesystem::path dir = line.dataDir ? *line.dataDir : DefaultDataDirectory();
  std::error_code error;
  // The error_code overload reports trouble without throwing, so it can become a Failure that
  // names the directory. The is_directory test also catches a path already taken by a plain file.
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    throw Failure(2, "cannot use data directory " + dir.string() + ": " + error.message());
  }
  return dir;
}

void StartServices(const CommandLine& line, const std::filesystem::path& dataDir) {
  OpenLogFile(dataDir);
  ApplicationConfig config;
  config.simulatedPlatform = line.platform;
  config.forcedReachability = line.online;
  config.openUrlsForReal = !line.headless;
  ConfigureApplication(config);
  OpenPreferenceStore(dataDir);
  LoadRemoteSettings(dataDir);
  // Forced values go in after the settings have been loaded from the data directory.
  for (const auto& [key, value] : line.remote) ForceRemoteSetting(key, value);
  const std::filesystem::path assets = line.assets ? *line.assets : CURBSIDE_ASSET_DIR;
  AssetCatalog::Get().Configure(assets, line.sceneSets);
  ConfigureAds({assets, dataDir, !line.headless});
  try {
    // Needs the catalog configured above. A SceneError here ends the run with status 2 before the
    // first scene is loaded.
    ValidateAssets();
  } catch (const SceneError& error) {
    throw Failure(2, error.what());
  }
}

// Draws the last frame again on an offscreen surface when there is no window.
void WriteScreenshot(Runtime& runtime, const std::string& path) {
  if (!runtime.display())
    runtime.AttachDisplay(Display::OpenOffscreen(Screen::width(), Screen::height()));
  runtime.display()->Present(runtime.lastDrawList());
  runtime.display()->SaveScreenshot(path);
  Debug::Log("Screenshot written to " + path);
}

// Asked before each frame with the number already run: with --frames 3 it lets frames 0, 1 and 2
// through and stops at 3. The epsilon absorbs rounding, since sixty steps of 1/60 may add up to
// just under 1 and would otherwise cost an extra frame under --seconds 1.
bool WithinLimits(const CommandLine& line, long long frames) {
  if (line.frames && frames >= *line.frames) return false;
  if (line.seconds && Clock::Get().unscaledTime + Clock::kEpsilon >= *line.seconds) return false;
  return true;
}

int Run(const CommandLine& line) {
  // A script that cannot be read stops the run before the game starts.
  const std::optional<ScriptFile> script =
      line.script ? std::optional(ReadScriptFile(*line.script)) : std::nullopt;
  const std::filesystem::path dataDir = PrepareDataDirectory(line);
  StartServices(line, dataDir);
  RuntimeOptions options;
  options.width = kWindowWidth;
  options.height = kWindowHeight;
  // A scripted run uses fixed steps even in a window, so its timing does not depend on how fast
  // the machine draws.
  options.virtualClock = line.headless || line.script.has_value();
  Runtime runtime(options);
  if (!line.headless) {
    try {
      runtime.AttachDisplay(Display::OpenWindow(kWindowWidth, kWindowHeight, "Curbside"));
    } catch (const DisplayError& error) {
      throw Failure(2, std::string("cannot open a window: ") + error.what() +
                           " (run with --headless to play without one)");
    }
  }
  LoadSceneNow(kFirstScene);
  // Shared by the script runner and the --screenshot option. It holds the runtime by reference, so
  // it must not outlive this function.
  auto screenshot = [&runtime](const std::string& path) { WriteScreenshot(runtime, path); };
  if (script) {
    ScriptRunner runner(runtime, screenshot);
    try {
      runner.Run(*script);
    } catch (const ScriptError& error) {
      throw Failure(1, error.what());
    }
  } else {
    for (long long frames = 0; WithinLimits(line, frames) && !runtime.quitRequested(); ++frames) {
      runtime.RunFrame();
    }
  }
  if (line.screenshot) screenshot(line.screenshot->string());
  return 0;
}

}  // namespace

int RunGame(int argc, char** argv) {
  try {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
      std::cout << UsageText();
      return 0;
    }
    const int status = Run(line);
    // Run has returned by now, so its Runtime is already destroyed when the store closes.
    ClosePreferenceStore();
    // Failure derives from std::exception, so its handler has to stay first or its status would be
    // lost.
    return status;
  } catch (const Failure& failure) {
    std::cerr << "curbside: " << failure.what() << "\n";
    return failure.status();
  } catch (const std::exception& error) {
    std::cerr << "curbside: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace curbside::detail
