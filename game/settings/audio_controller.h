// The music player: kept across scene loads, it plays the audio source on
// its own object quietly while a level runs and at full volume on every
// other screen, and not at all while music is switched off: by the settings
// panel's music switch while one is open in the scene, else by the stored
// "Music". It has no check for another player, so it belongs in a scene
// that is loaded once per run (the splash).
#pragma once

#include <string>

#include "platform/engine.h"

namespace curbside {

class AudioController : public Component {
  CURBSIDE_COMPONENT(AudioController)

 public:
  std::string scene;  // the running scene, as last read

  void Start() override;
  void Update() override;
};

}  // namespace curbside
