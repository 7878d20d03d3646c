#include "game/settings/check_quality_settings_on_game_play.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(CheckQualitySettingsOnGamePlay,
                            Field("directionalLight",
                                  &CheckQualitySettingsOnGamePlay::directionalLight),
                            Field("soundSource", &CheckQualitySettingsOnGamePlay::soundSource),
                            Field("musicSource", &CheckQualitySettingsOnGamePlay::musicSource),
                            Operation("CheckSettings",
                                      &CheckQualitySettingsOnGamePlay::CheckSettings))

void CheckQualitySettingsOnGamePlay::Start() {
  instance = this;
  CheckSettings();
}

// The listener stays at full volume: the holders decide what is heard.
void CheckQualitySettingsOnGamePlay::CheckSettings() {
  AudioListener::volume = 1.0f;
  if (soundSource) soundSource->SetActive(PreferenceStore::GetInt("Sound") == 0);
  if (musicSource) musicSource->SetActive(PreferenceStore::GetInt("Music") == 0);
  if (!directionalLight) return;
  // "Low" keeps soft shadows, which its quality level turns into hard ones
  // anyway; "Medium" drops them; "High" keeps the level's own.
  switch (PreferenceStore::GetInt("Graphics")) {
    case 0:
      directionalLight->shadows = LightShadows::Soft;
      break;
    case 1:
      directionalLight->shadows = LightShadows::None;
      break;
    default:
      break;
  }
}

}  // namespace curbside
