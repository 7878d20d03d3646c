// The AudioBackend on OpenAL Soft: one OpenAL source per sound that plays
// (a source's own clip and each of its one-shots), buffers loaded once per
// clip from SOUNDS/NAME.wav. A clip that cannot be loaded is one log line
// and then silence. Spatial sources fade with their distance from the
// listener; the others sound at the listener.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace curbside::detail {

class OpenAlBackend final : public AudioBackend {
 public:
  // The machine's default output device, or null with `reason` set.
  static std::unique_ptr<OpenAlBackend> OpenDevice(const std::filesystem::path& soundsDir,
                                                   std::string& reason);
  // Mixes into memory instead (ALC_SOFT_loopback), stereo floats at
  // `sampleRate`; Render hands the mix out. Null with `reason` set.
  static std::unique_ptr<OpenAlBackend> OpenLoopback(const std::filesystem::path& soundsDir,
                                                     int sampleRate, std::string& reason);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  void Play(const AudioPlay& play) override;
  void Stop(int source) override;
  void Update(int source, const SourceUpdate& update) override;
  void SetListener(const ListenerUpdate& listener) override;
  void SetPaused(bool paused) override;
  void Advance() override;

  // Loopback only: the next `frames` stereo frames of the mix, interleaved.
  std::vector<float> Render(int frames);
  // OpenAL sources in use, for tests of the clean-up.
  std::size_t voiceCount() const;

 private:
  struct Voice {
    ALuint id = 0;
    bool oneShot = false;  // keeps the volume it started with
  };
  // The sounds of one AudioSource.
  struct Emitter {
    std::vector<Voice> voices;
    bool spatial = false;
  };
  using RenderSamples = void (*)(ALCdevice*, ALCvoid*, ALCsizei);

  OpenAlBackend(ALCdevice* device, ALCcontext* context, std::filesystem::path soundsDir,
                RenderSamples render);
  std::optional<ALuint> Clip(const std::string& name);
  void StartVoice(Emitter& emitter, const AudioPlay& play, ALuint buffer);
  void DeleteVoice(const Voice& voice);

  ALCdevice* device_;
  ALCcontext* context_;
  std::filesystem::path soundsDir_;
  RenderSamples render_;
  std::map<std::string, std::optional<ALuint>> clips_;  // empty: could not be loaded
  std::map<int, Emitter> emitters_;
  bool paused_ = false;
  std::vector<ALuint> heldByPause_;
};

}  // namespace curbside::detail
