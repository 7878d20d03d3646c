// The engine owner: it starts every service in a fixed order, registers each
// service's frame work into its phase (engine/core/frame_phases.h), and
// tears the services down in reverse order. One engine exists at a time; a
// fresh engine means fresh services, which is what every test starts from.
//
// A new service (physics, audio, ...) is one member below, at its place in
// the start-up order, plus its lines in Engine::RegisterPhases.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_card_layer.h"
#include "engine/ads/simulated_networks.h"
#include "engine/animation/animation_system.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera_shake_system.h"
#include "engine/core/asset_directory.h"
#include "engine/core/clock.h"
#include "engine/core/frame_phases.h"
#include "engine/core/service.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics_world.h"
#include "engine/system/application_config.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/gamepad_focus.h"
#include "engine/ui/toast.h"
#include "engine/ui/ui_state.h"

namespace curbside::detail {

struct EngineSetup {
  RuntimeOptions runtime;
  ApplicationConfig application;
  // Holds the preference store, remote-settings.json and the ads.json override.
  std::filesystem::path dataDir;
  // Scenes, templates, models, sounds and the build's ads.json.
  std::filesystem::path assetDir = DefaultAssetDirectory();
  std::vector<std::string> sceneSets;
  std::map<std::string, bool> forcedRemoteSettings;  // --remote KEY=true|false
  bool adCards = false;  // advertisements are full-screen cards the player closes
  // Sound from the machine's device (or silence without one) instead of a
  // log line per play.
  bool soundDevice = false;
};

class Engine {
 public:
  explicit Engine(const EngineSetup& setup);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Runtime& runtime() { return *runtime_; }

 private:
  // Runs `start` when built and `stop` when destroyed: the services whose
  // state their own module keeps (stores, application, assets, scene loads).
  class Started {
   public:
    Started(const std::function<void()>& start, std::function<void()> stop);
    ~Started();
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

   private:
    std::function<void()> stop_;
  };

  // Refuses a second engine before anything of the running one is touched.
  class Claim {
   public:
    Claim();
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
  };

  void RegisterPhases();

  // Start-up order, top to bottom; teardown runs bottom to top, so the world
  // (and every OnDestroy) goes while the services it uses still exist.
  Claim claim_;
  Started application_;
  // Before the stores: a store that cannot be saved to says so in a toast.
  ServiceHolder<ToastLayer> toast_;
  Started stores_;  // preference store, remote settings
  Started assets_;
  ServiceHolder<Clock> clock_;
  ServiceHolder<InputState> input_;
  ServiceHolder<FramePhases> phases_;
  ServiceHolder<UiState> ui_;
  ServiceHolder<GamepadFocus> gamepadFocus_;
  ServiceHolder<TweenSystem> tweens_;
  ServiceHolder<SimulatedAds> ads_;
  AdCardLayer adCards_;
  Started adsSetup_;
  // After the services they report to, before the world whose bodies and
  // sources they hold, so that the world's objects go first.
  ServiceHolder<PhysicsWorld> physics_;
  ServiceHolder<AnimationSystem> animation_;
  ServiceHolder<CameraShakeSystem> cameraShake_;
  ServiceHolder<AudioSystem> audio_;
  ServiceHolder<World> world_;
  Started sceneLoads_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace curbside::detail
