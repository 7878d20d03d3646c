// The backends available without a sound device.
#include "engine/audio/audio_backend.h"

#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/json/json_document.h"
#include "platform/engine/application.h"

namespace curbside::detail {

namespace {

class LoggingAudioBackend final : public AudioBackend {
 public:
  void Play(const AudioPlay& play) override {
    std::ostringstream line;
    // Loudness includes the master volume: a source at 0.5 under a listener at 0.5 logs 0.25.
    line << "Audio: play " << QuoteForMessage(play.clip) << " at volume " << play.loudness();
    Debug::Log(line.str());
  }
  // Stops leave no line, and the calls not overridden here do nothing in the base class, so the
  // log holds plays only.
  void Stop(int) override {}
};

class SilentAudioBackend final : public AudioBackend {
 public:
  void Play(const AudioPlay&) override {}
  void Stop(int) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> MakeLoggingAudioBackend() {
  return std::make_unique<LoggingAudioBackend>();
}

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() {
  return std::make_unique<SilentAudioBackend>();
}

// Look the backend up for each use; a reference kept across SetAudioBackend may outlive its
// object.
AudioBackend& CurrentAudioBackend() {
  return AudioSystem::Get().backend();
}

// Ownership passes to the running engine's AudioSystem, so an engine must exist.
void SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
  AudioSystem::Get().SetBackend(std::move(backend));
}

}  // namespace curbside::detail
