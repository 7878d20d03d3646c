/*
 * Takes a run from its switches to its exit status. Constructing a GameSession reads the script,
 * prepares the directories, opens the log and builds the engine; StartSession then opens the
 * window and loads the first scene, frames or a script follow, and EndSession works out the
 * status. RunGame drives all of this itself, while StartGameSession, RunSessionFrame and
 * EndGameSession offer the same steps to a host with its own loop. On either path the session is
 * destroyed before the preference store is closed.
 */
#include "app/game_app.h"

#include <iostream>

#include "app/autopilot_run.h"
#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/frame_rate_overlay.h"
#include "app/log_location.h"
#include "app/window_settings.h"
#include "engine/app/engine.h"
#include "engine/app/runtime.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/font_lookup.h"
#include "engine/render/window_icon.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "engine/script/script_runner.h"
#include "engine/store/store_service.h"
#include "platform/engine/input.h"
#include "platform/engine/preferences.h"
#include "platform/engine/random.h"
#include "platform/engine/rendering.h"

namespace curbside::detail {

namespace {

constexpr const char* kFirstScene = "Splash";
constexpr const char* kPackageIdentifier = "com.curbside.taxi";
// The store's page of the maker's other games.
constexpr const char* kMoreGamesAddress =
    "https://play.google.com/store/apps/developer?id=Curbside+Games";
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
// The size the desktop's title bars and task switchers scale best from.
constexpr const char* kWindowIcon = "64x64.png";

// An error that chooses its own exit status. Other exceptions derived from std::exception end as 2
// in RunAndReport, whose handler for this type has to come first.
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
  // A directory that already exists is not an error here, so the same path works on the first run
  // and on later ones.
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    throw Failure(2, "cannot use data directory " + dir.string() + ": " + error.message());
  }
  return dir;
}

EngineSetup SetupFor(const CommandLine& line, const std::filesystem::path& dataDir) {
  EngineSetup setup;
  setup.runtime.width = kWindowWidth;
  setup.runtime.height = kWindowHeight;
  // A script uses the virtual clock even with a window open, so its timing does not depend on the
  // machine's speed.
  setup.runtime.virtualClock = line.headless || line.script.has_value();
  // Either may take a picture of a headless frame.
  setup.runtime.drawListWithoutDisplay = line.script || line.screenshot;
  setup.application.simulatedPlatform = line.platform;
  setup.application.forcedReachability = line.online;
  setup.application.identifier = kPackageIdentifier;
  setup.application.moreGamesAddress = kMoreGamesAddress;
  setup.application.openUrlsForReal = !line.headless;
  setup.dataDir = dataDir;
  if (line.assets) setup.assetDir = *line.assets;
  setup.sceneSets = line.sceneSets;
  // Assigned in the order typed, so `--remote A=true --remote A=false` leaves A false.
  for (const auto& [key, value] : line.remote) setup.forcedRemoteSettings[key] = value;
  setup.adCards = !line.headless;
  setup.soundDevice = !line.headless;
  return setup;
}

// The settings panel sets the quality level when it opens; without this a
// game that never opens it, or that starts straight in a level, would draw
// at whatever level the engine starts with rather than the player's choice.
void ApplyStoredGraphics() {
  QualitySettings::SetQualityLevel(PreferenceStore::GetInt("Graphics"));
}

void WriteScreenshot(Runtime& runtime, const std::string& path) {
  runtime.SaveScreenshot(path);
  Debug::Log("Screenshot written to " + path);
}

// The state directory, where the log now goes.
std::filesystem::path OpenLog(const CommandLine& line, const std::filesystem::path& dataDir) {
  const std::filesystem::path stateDir = StateDirectoryFor(line, dataDir);
  // The move comes before the log is opened, because MoveOldLog skips a name that the target
  // directory already has. Its report lines wait in the vector until there is a log to take them.
  // With --data-dir both directories are the same, so there is nothing to move.
  const std::vector<std::string> moves =
      line.dataDir ? std::vector<std::string>() : MoveOldLog(dataDir, stateDir);
  OpenLogFile(stateDir);
  for (const std::string& move : moves) Debug::Log(move);
  return stateDir;
}

// With the game's icon, where the last run's window was.
void OpenGameWindow(Runtime& runtime, const std::filesystem::path& assetDir,
                    const std::filesystem::path& stateDir) {
  try {
    std::unique_ptr<Display> window = Display::OpenWindow(kWindowWidth, kWindowHeight, "Curbside");
    SetWindowIcon(window->window(), assetDir / "icons" / kWindowIcon);
    // Icon and place are set while this function still owns the window; AttachDisplay takes it
    // over on the next line and leaves the pointer empty.
    if (const auto kept = ReadWindowSettings(stateDir)) window->window().Place(*kept);
    runtime.AttachDisplay(std::move(window));
  } catch (const FontError& error) {
    throw Failure(2, error.what());
  } catch (const DisplayError& error) {
    throw Failure(2, std::string("cannot open a window: ") + error.what() +
                         " (run with --headless to play without one)");
  }
}

void KeepWindowPlace(const Runtime& runtime, const std::filesystem::path& stateDir) {
  // A headless run has no display and writes nothing, so the place kept from the last windowed run
  // survives it.
  if (runtime.display() == nullptr) return;
  if (const auto placement = runtime.display()->window().placement()) {
    WriteWindowSettings(stateDir, *placement);
  }
}

bool WithinLimits(const CommandLine& line, long long frames) {
  if (line.frames && frames >= *line.frames) return false;
  // Many small frame times can add up to slightly less than the limit. With 1/60 s a frame, 60
  // frames may sum to just under 1.0, and without the tolerance `--seconds 1` could run a 61st.
  if (line.seconds && Clock::Get().unscaledTime + Clock::kEpsilon >= *line.seconds) return false;
  return true;
}

}  // namespace

// Everything a run holds between its frames, in start-up order.
struct GameSession {
  // Members are initialised in the order they are declared, not as listed here, and each step uses
  // earlier ones: stateDir needs dataDir, and the engine needs the finished setup. Moving a field
  // below would change the start-up order.
  explicit GameSession(const CommandLine& commandLine)
      : line(commandLine),
        script(line.script ? std::optional(ReadScriptFile(*line.script)) : std::nullopt),
        dataDir(PrepareDataDirectory(line)),
        stateDir(OpenLog(line, dataDir)),
        setup(SetupFor(line, dataDir)),
        engine(setup) {}

  CommandLine line;
  // A script that cannot be read stops the run before the game starts.
  std::optional<ScriptFile> script;
  std::filesystem::path dataDir;
  std::filesystem::path stateDir;
  EngineSetup setup;
  Engine engine;
  // Empty until StartSession fills it, because its constructor creates a game object and so needs
  // the engine running.
  std::optional<AutopilotRun> autopilot;
  // Completed frames, raised only by RunSessionFrame and compared with --frames.
  long long frames = 0;
};

namespace {

void StartSession(GameSession& session) {
  const CommandLine& line = session.line;
  try {
    ValidateAssets();
  } catch (const SceneError& error) {
    throw Failure(2, error.what());
  }
  Debug::Log("Assets from " + session.setup.assetDir.string());
  // Done before the first scene loads, so that its first frame is already drawn at the player's
  // level.
  ApplyStoredGraphics();
  if (line.seed) Random::InitState(*line.seed);
  // Logged with or without --seed, so that any run can be repeated from its log.
  Debug::Log("Random seed " + std::to_string(Random::seed()));
  Runtime& runtime = session.engine.runtime();
  if (!line.headless) OpenGameWindow(runtime, session.setup.assetDir, session.stateDir);
  // The level is stored before the scene loads, so that the scene finds it. The autopilot and the
  // overlay can also be created first, because their objects are kept across loads.
  if (line.level) StoreLevelToPlay(*line.level);
  if (line.autopilot) session.autopilot.emplace();
  AddFrameRateOverlay(line.showFps);
  LoadSceneNow(line.level ? kLevelScene : kFirstScene);
}

void WriteScreenshotOf(GameSession& session, const std::string& path) {
  WriteScreenshot(session.engine.runtime(), path);
}

int EndSession(GameSession& session) {
  const CommandLine& line = session.line;
  if (line.screenshot) WriteScreenshotOf(session, line.screenshot->string());
  KeepWindowPlace(session.engine.runtime(), session.stateDir);
  // A failed script has already left by exception, so a scripted run that gets here returns 0,
  // even with --autopilot. Without a script, the autopilot's outcome decides.
  return session.autopilot && !session.script ? session.autopilot->Finish() : 0;
}

void RunScript(GameSession& session) {
  Runtime& runtime = session.engine.runtime();
  ScriptRunner runner(runtime,
                      [&session](const std::string& path) { WriteScreenshotOf(session, path); });
  try {
    runner.Run(*session.script);
  } catch (const ScriptError& error) {
    // Wrapped to give status 1, which the general handler in RunAndReport would not.
    throw Failure(1, error.what());
  }
}

int Run(const CommandLine& line) {
  GameSession session(line);
  StartSession(session);
  if (session.script) {
    RunScript(session);
  } else {
    // The call in the condition does the work: it runs one frame and returns false once the run is
    // over.
    while (RunSessionFrame(session)) {
    }
  }
  return EndSession(session);
}

int RunAndReport(int argc, char** argv) {
  try {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Help and version return before a GameSession exists, so they create no data directory and
    // open no log.
    if (line.help) {
      std::cout << UsageText();
      return 0;
    }
    if (line.version) {
      std::cout << VersionText();
      return 0;
    }
    return Run(line);
  } catch (const Failure& failure) {
    std::cerr << "curbside: " << failure.what() << "\n";
    return failure.status();
  } catch (const std::exception& error) {
    std::cerr << "curbside: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace

bool RunSessionFrame(GameSession& session) {
  Runtime& runtime = session.engine.runtime();
  // Checked before the frame is run, so `--frames 0` runs none and the autopilot's run stops as
  // soon as the result scene is active.
  const bool running = WithinLimits(session.line, session.frames) && !runtime.quitRequested() &&
                       !(session.autopilot && session.autopilot->RunEnded());
  if (!running) return false;
  runtime.RunFrame();
  ++session.frames;
  return true;
}

bool OnVirtualClock(const GameSession& session) {
  return session.setup.runtime.virtualClock;
}

// Defined here because GameSession is complete only in this file; callers see just its forward
// declaration and could not delete it properly themselves.
void GameSessionDeleter::operator()(GameSession* session) const {
  delete session;
}

GameSessionPtr StartGameSession(const std::vector<std::string>& arguments) {
  // Owned by the pointer before StartSession is called, so an exception there still destroys the
  // session.
  GameSessionPtr session(new GameSession(ParseCommandLine(arguments)));
  StartSession(*session);
  return session;
}

int EndGameSession(GameSessionPtr session) {
  const int status = EndSession(*session);
  // The session goes first, so that preferences set while it shuts down are still in time for the
  // store's closing save.
  session.reset();
  ClosePreferenceStore();
  // Unsaved keys only turn a success into 2; a run that already failed keeps its own status.
  return status == 0 && !UnsavedPreferenceKeys().empty() ? 2 : status;
}

int RunGame(int argc, char** argv) {
  const int status = RunAndReport(argc, argv);
  // Closing saves what a lock held back; the store's log line names any key
  // it still could not save, and a run that otherwise succeeded says so.
  ClosePreferenceStore();
  return status == 0 && !UnsavedPreferenceKeys().empty() ? 2 : status;
}

}  // namespace curbside::detail
