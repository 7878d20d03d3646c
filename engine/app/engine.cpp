/*
 * Starts the engine's services in order, registers their work in the frame's phases and takes
 * everything down again. Services with global state are wrapped in Started members, which pair a
 * start with a stop, so construction and destruction order does the sequencing. After
 * construction, control passes through the callbacks that RegisterPhases hands to the phases. The
 * destructor first clears the world, while the services its objects call are still there.
 */
#include "engine/app/engine.h"

#include <stdexcept>

#include "engine/ads/ads_setup.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "engine/store/remote_settings.h"
#include "engine/store/store_service.h"
#include "engine/ui/overlay.h"
#include "engine/ui/ui_system.h"
#include "platform/engine/time.h"

namespace curbside::detail {

namespace {
// One flag for the whole process and not atomic, so engines should be made and destroyed on one
// thread.
bool engineRunning = false;
}  // namespace

Engine::Claim::Claim() {
  // A throwing constructor gets no destructor call, so a refused second claim leaves the first
  // engine's flag set.
  if (engineRunning) throw std::logic_error("only one engine at a time");
  engineRunning = true;
}

Engine::Claim::~Claim() {
  engineRunning = false;
}

// If start throws, stop never runs, so start must not leave half its work behind. stop has to be
// callable, even if it does nothing, because calling an empty std::function in the destructor
// would throw.
Engine::Started::Started(const std::function<void()>& start, std::function<void()> stop)
    : stop_(std::move(stop)) {
  start();
}

Engine::Started::~Started() {
  stop_();
}

// Members are built in the order the class declares them, and if one throws, those already built
// are stopped in reverse. The start functions may capture setup by reference because they run at
// once; the stop functions run after setup may be gone and so capture nothing.
Engine::Engine(const EngineSetup& setup)
    : application_([&setup] { ConfigureApplication(setup.application); },
                   [] { ConfigureApplication({}); }),
      stores_(
          [&setup] {
            OpenPreferenceStore(setup.dataDir);
            ClearRemoteSettings();
            LoadRemoteSettings(setup.dataDir);
            // Forced values come after the file's, so that they win.
            for (const auto& [key, value] : setup.forcedRemoteSettings) {
              ForceRemoteSetting(key, value);
            }
          },
          [] {
            ClosePreferenceStore();
            ClearRemoteSettings();
          }),
      assets_([&setup] { AssetCatalog::Get().Configure(setup.assetDir, setup.sceneSets); },
              [] {
                AssetCatalog::Get().ClearSceneTexts();
                ClearPrefabCache();
              }),
      adsSetup_(
          [this, &setup] {
            ConfigureAds({setup.assetDir, setup.dataDir, setup.adCards});
            AddOverlayLayer(&adCards_);
            AddOverlayLayer(&*toast_);
            AddOverlayLayer(&*gamepadFocus_);
          },
          [] {}),
      audio_(AudioSetup{setup.assetDir / "sounds", setup.soundDevice}),
      sceneLoads_([] { ResetSceneLoads(); }, [] { ResetSceneLoads(); }),
      runtime_(std::make_unique<Runtime>(setup.runtime, setup.assetDir / "models")) {
  // Comes last because it dereferences the services built above.
  RegisterPhases();
}

Engine::~Engine() {
  // Every object goes while all the services it may call in OnDestroy exist.
  world_->Clear();
  // Goes after the world is cleared. The phase callbacks hold references to the runtime, so no
  // frame may run from here on.
  runtime_.reset();
}

// Every service's frame work, one line each, phase by phase.
void Engine::RegisterPhases() {
  FramePhases& phases = *phases_;
  World& world = *world_;
  Runtime& runtime = *runtime_;

  // Before anything reads a camera, the last frame's shake comes off it.
  phases.Add(Phase::Input, "camera shake off", [this] { cameraShake_->RemoveOffsets(); });
  phases.Add(Phase::Input, "input", [&runtime] { runtime.ApplyInput(); });
  phases.Add(Phase::Input, "application pause", [this] {
    // Tests whether a change was reported, not its value, so a return to the foreground (false) is
    // passed on too.
    if (auto paused = input_->applicationPaused) ads_->NotifyApplicationPause(*paused);
  });
  phases.Add(Phase::Input, "pointers", [this] {
    for (const PointerEvent& pointer : input_->pointers) DispatchPointer(pointer);
  });
  phases.Add(Phase::Input, "controller focus", [this] { gamepadFocus_->Advance(); });

  phases.AddFixed(Phase::PhysicsSync, "physics sync",
                  [this](float) { physics_->SyncTransforms(); });
  phases.AddFixed(Phase::FixedUpdate, "FixedUpdate", [&world](float) {
    // Starts run here as well as before Update, so that an object whose first step is a fixed one
    // has started by then.
    world.RunStarts();
    world.RunFixedUpdates();
  });

  phases.AddFixed(Phase::PhysicsSimulate, "physics", [this](float s) { physics_->Simulate(s); });
  phases.AddFixed(Phase::Contacts, "contacts", [this](float) { physics_->DispatchContacts(); });

  phases.Add(Phase::Update, "Update", [&world] {
    world.RunStarts();
    world.RunUpdates();
  });
  phases.Add(Phase::Sequences, "coroutines", [&world] { world.RunCoroutines(); });
  phases.Add(Phase::Invokes, "invokes", [&world] { world.RunInvokes(); });
  phases.Add(Phase::Tweens, "tweens", [this] { tweens_->AfterInvokes(); });
  phases.Add(Phase::Tweens, "animation", [this] { animation_->Advance(); });
  // Advertisements and toasts take unscaled time: at a time scale of 0 the scaled step is 0 and
  // neither would ever end.
  phases.Add(Phase::Services, "advertisements",
             [this] { ads_->Advance(Time::unscaledDeltaTime()); });
  phases.Add(Phase::Services, "toast", [this] { toast_->Advance(Time::unscaledDeltaTime()); });
  phases.Add(Phase::Services, "preference retries", [] { RetryUnsavedPreferences(); });
  phases.Add(Phase::LateUpdate, "LateUpdate", [&world] { world.RunLateUpdates(); });
  // Objects destroyed during the updates go before the cameras, audio and drawing read the world;
  // the second flush below takes those destroyed later in the frame.
  phases.Add(Phase::DestroysAfterUpdate, "destroys", [&world] { world.FlushDestroys(); });
  // Added after LateUpdate and taken off in the next Input phase, so game code sees cameras
  // without the shake.
  phases.Add(Phase::Cameras, "camera shake on", [this] { cameraShake_->AddOffsets(); });
  phases.Add(Phase::Audio, "audio", [this] { audio_->AfterCameras(); });
  phases.Add(Phase::Draw, "draw list", [&runtime] { runtime.BuildDrawList(); });
  phases.Add(Phase::Draw, "3D scene", [&runtime] { runtime.CollectRenderScene(); });
  phases.Add(Phase::Draw, "display", [&runtime] { runtime.Present(); });
  phases.Add(Phase::Destroys, "destroys", [&world] { world.FlushDestroys(); });
  // Scenes change only after the frame is shown and its destroys are done, so no earlier phase has
  // its objects replaced midway.
  phases.Add(Phase::SceneLoads, "scene loads", [] { ProcessSceneLoads(); });

  // The hook keeps a reference to the phases, which must therefore outlive any scene unload.
  world.SetSceneUnloadingHook([&phases] { phases.SceneUnloading(); });
}

}  // namespace curbside::detail
