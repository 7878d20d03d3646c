// Sound: a listener with the master volume, and sources that play named
// clips (assets/sounds/NAME.wav), looped or once, with a volume and a
// pitch. The listener hears from its object; a spatial source sounds from
// its object's position and fades with distance. Which backend makes the
// sound is the engine's choice; headless, every play is logged.
#pragma once

#include <string>

#include "platform/engine/reflection.h"

namespace curbside {

namespace detail {
class AudioSystem;
}

class AudioListener : public Component {
  CURBSIDE_COMPONENT(AudioListener)
  // Master volume of every sound, 0 to 1.
  static inline float volume = 1.0f;
};

class AudioSource : public Component {
  CURBSIDE_COMPONENT(AudioSource)
  std::string clip;
  float volume = 1.0f;  // 0 to 1; a playing sound follows it
  float pitch = 1.0f;   // a playing sound follows it
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` whenever the source is enabled
  bool spatial = false;     // sounds from its object; otherwise at the listener

  // Plays `clip` from its start, replacing what this source played.
  void Play();
  void Stop();
  // Plays another clip once on top, at volume × volumeScale.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::AudioSystem;
  int id_ = 0;
};

}  // namespace curbside
