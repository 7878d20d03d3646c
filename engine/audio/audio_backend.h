// What makes the sound. Sources hand each play to the backend of the
// running engine (engine/audio/audio_system.h); every frame the listener and
// the sources that played tell it where they are and how loud they are.
// Headless runs log every play; a machine without a sound device is silent.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace curbside::detail {

struct AudioPlay {
  int source = 0;  // the same for every play of one source
  std::string clip;
  float volume = 1.0f;          // the source's volume × the one-shot's scale
  float listenerVolume = 1.0f;  // the master volume at the moment of the play
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;  // plays on top instead of replacing the source's sound
  bool spatial = false;  // sounds from `position`; otherwise at the listener
  glm::vec3 position{0.0f};
  float loudness() const { return volume * listenerVolume; }
};

// Where a source that played is now, and how it sounds.
struct SourceUpdate {
  float volume = 1.0f;  // the source's own; its one-shots keep their scale on top
  float pitch = 1.0f;
  glm::vec3 position{0.0f};
};

struct ListenerUpdate {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, -1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  float volume = 1.0f;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioPlay& play) = 0;
  // Ends the source's sound (its one-shots play out).
  virtual void Stop(int source) = 0;
  virtual void Update(int /*source*/, const SourceUpdate& /*update*/) {}
  virtual void SetListener(const ListenerUpdate& /*listener*/) {}
  // Holds every sound where it is (true) and lets it go on (false).
  virtual void SetPaused(bool /*paused*/) {}
  // Once a frame, after the updates: lets go of what finished playing.
  virtual void Advance() {}
};

// Logs `Audio: play "clip" at volume V` for every play, V the loudness.
std::unique_ptr<AudioBackend> MakeLoggingAudioBackend();
std::unique_ptr<AudioBackend> MakeSilentAudioBackend();

// The running engine's backend: the logging one until another is set.
AudioBackend& CurrentAudioBackend();
void SetAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace curbside::detail
