#include "game/settings/audio_controller.h"

#include "game/settings/game_settings_manager.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(AudioController, Field("scene", &AudioController::scene))

namespace {
constexpr float kInLevel = 0.1f;
constexpr float kElsewhere = 1.0f;

// No scene can switch the player's own object, since it lives outside every
// scene; so it follows the settings panel's music switch (a preview, put
// back on cancel), and elsewhere what is stored.
bool MusicOn() {
  const GameSettingsManager* settings = GameSettingsManager::instance.get();
  if (settings && settings->musicAudioSource) {
    return settings->musicAudioSource->gameObject->activeSelf();
  }
  return PreferenceStore::GetInt("Music") != 1;
}

float VolumeIn(const std::string& sceneName, bool musicOn) {
  if (!musicOn) return 0.0f;
  return sceneName == "Game Play" ? kInLevel : kElsewhere;
}
}  // namespace

void AudioController::Start() {
  DontDestroyOnLoad(gameObject);
}

void AudioController::Update() {
  scene = SceneManager::activeSceneName();
  if (auto* source = GetComponent<AudioSource>()) source->volume = VolumeIn(scene, MusicOn());
}

}  // namespace curbside
