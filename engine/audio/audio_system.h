// The engine's sound service: it holds the backend and, once a frame in the
// Audio phase, lets the listener and every source that played follow their
// objects, and holds the sound while the window is out of focus or the
// application is in the background.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace curbside::detail {

struct AudioSetup {
  std::filesystem::path soundsDir;  // clips are SOUNDS/NAME.wav
  // The machine's sound device (silence with one log line when there is
  // none); otherwise every play is logged, as headless runs want.
  bool device = false;
};

class AudioSystem {
 public:
  static AudioSystem& Get();
  explicit AudioSystem(const AudioSetup& setup);

  AudioBackend& backend() { return *backend_; }
  // Null sets the silent backend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // Audio phase.
  void AfterCameras();

 private:
  void FollowFocus();
  void FollowListener();
  void FollowSources();

  std::unique_ptr<AudioBackend> backend_;
  bool unfocused_ = false;
  bool inBackground_ = false;
};

}  // namespace curbside::detail
