#include "game/settings/audio_controller.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(AudioController, Field("scene", &AudioController::scene))

namespace {
constexpr float kInLevel = 0.1f;
constexpr float kElsewhere = 1.0f;
}  // namespace

void AudioController::Start() {
  DontDestroyOnLoad(gameObject);
}

void AudioController::Update() {
  scene = SceneManager::activeSceneName();
  if (auto* source = GetComponent<AudioSource>()) {
    source->volume = VolumeIn(scene, PreferenceStore::GetInt("Music"));
  }
}

// Music switched off silences the player too: no scene can reach it to
// switch its object off, since it lives outside every scene.
float AudioController::VolumeIn(const std::string& sceneName, int music) {
  if (music == 1) return 0.0f;
  return sceneName == "Game Play" ? kInLevel : kElsewhere;
}

}  // namespace curbside
