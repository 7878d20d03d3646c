// The stored settings inside a level: the level's sound effects and music
// switched by "Sound" and "Music", the sun's shadows by "Graphics". Runs once
// as the level starts; later changes take effect at the next level.
#pragma once

#include "platform/engine.h"

namespace curbside {

class CheckQualitySettingsOnGamePlay : public Component {
  CURBSIDE_COMPONENT(CheckQualitySettingsOnGamePlay)

 public:
  static inline Ref<CheckQualitySettingsOnGamePlay> instance;

  Ref<Light> directionalLight;
  Ref<GameObject> soundSource;  // holder of the level's sound effects
  Ref<GameObject> musicSource;  // holder of the level's music

  void Start() override;
  void CheckSettings();
};

}  // namespace curbside
