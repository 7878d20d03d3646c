// What makes the sound. Sources hand each play to the current backend; the
// engine picks one at start-up. Headless runs log every play.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace curbside::detail {

struct AudioPlay {
  int source = 0;  // the same for every play of one source
  std::string clip;
  float volume = 1.0f;  // the listener's volume included
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;  // plays on top instead of replacing the source's sound
  glm::vec3 position{0.0f};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioPlay& play) = 0;
  // Ends the source's sound (its one-shots play out).
  virtual void Stop(int source) = 0;
};

// Logs `Audio: play "clip" at volume V` for every play.
std::unique_ptr<AudioBackend> MakeLoggingAudioBackend();
std::unique_ptr<AudioBackend> MakeSilentAudioBackend();

// The logging backend until another is set.
AudioBackend& CurrentAudioBackend();
void SetAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace curbside::detail
