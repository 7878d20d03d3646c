#include "game/settings/check_quality_settings_on_game_play.h"

#include "platform/vehicle.h"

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

namespace {
// The taxi placed in the level comes from its template, outside the holder,
// and its engine loop is a sound effect too.
void SilenceTheVehicleEngine() {
  auto* engine = FindObjectOfType<VehicleEngineSound>();
  if (!engine) return;
  if (auto* source = engine->GetComponent<AudioSource>()) source->SetEnabled(false);
}
}  // namespace

// The listener stays at full volume: the holders decide what is heard.
void CheckQualitySettingsOnGamePlay::CheckSettings() {
  AudioListener::volume = 1.0f;
  const bool soundOn = PreferenceStore::GetInt("Sound") == 0;
  if (soundSource) soundSource->SetActive(soundOn);
  if (!soundOn) SilenceTheVehicleEngine();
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
