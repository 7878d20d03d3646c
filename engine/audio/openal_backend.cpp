/*
 * Plays clips through OpenAL, on the machine's device or on a loopback device whose mix is fetched
 * with Render. Each game source id has an emitter, which owns one voice (an OpenAL source) per
 * sound in progress; clips are loaded on first use and shared by all voices. Play adds voices,
 * Update and SetListener move them with the game, and Advance deletes those that have ended.
 * Pausing records the held voices in heldByPause_, which has to stay in step with the voices that
 * exist.
 */
#include "engine/audio/openal_backend.h"

#include <algorithm>

#include "engine/audio/openal_loopback.h"
#include "engine/audio/wav_clip.h"
#include "engine/json/json_document.h"
#include "platform/engine/application.h"

namespace curbside::detail {

namespace {

// Spatial sources are at full volume within this many metres and fade
// with distance beyond it, down to what they have at kMaxDistance.
constexpr float kReferenceDistance = 4.0f;
constexpr float kMaxDistance = 250.0f;
// OpenAL takes no pitch of zero or below.
constexpr float kLowestPitch = 0.05f;
constexpr float kHighestPitch = 4.0f;

// Limits the pitch to what OpenAL accepts: 0 becomes 0.05 and 10 becomes 4.
float Pitch(float pitch) {
  return std::clamp(pitch, kLowestPitch, kHighestPitch);
}

void SetPosition(ALuint source, bool spatial, const glm::vec3& position) {
  if (spatial) {
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
  } else {
    // Non-spatial voices are listener-relative (see StartVoice), so the zero position puts them at
    // the listener wherever it goes.
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
}

bool Stopped(ALuint source) {
  // Starts as stopped so that a failed query counts as finished. A voice created but not yet
  // started is in the initial state, which is not stopped.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

// The lookup gives an untyped pointer, null for an unknown name, so callers have to check the
// result before calling it.
template <class Function>
Function Extension(ALCdevice* device, const char* name) {
  return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

// On failure it fills reason and returns null; the device still belongs to the caller, who has to
// close it.
ALCcontext* MakeCurrentContext(ALCdevice* device, const ALCint* attributes, std::string& reason) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context != nullptr) alcDestroyContext(context);
    reason = "cannot create an OpenAL context";
    return nullptr;
  }
  // Gain is reference / distance beyond the reference distance, at the default rolloff of 1: full
  // at 4 m, 4/8 = 0.5 at 8 m, and 4/250 = 0.016 from 250 m on.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return context;
}

}  // namespace

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context,
                             std::filesystem::path soundsDir, RenderSamples render)
    : device_(device), context_(context), soundsDir_(std::move(soundsDir)), render_(render) {}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(const std::filesystem::path& soundsDir,
                                                         std::string& reason) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    reason = "no sound device";
    return nullptr;
  }
  ALCcontext* context = MakeCurrentContext(device, nullptr, reason);
  if (context == nullptr) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, soundsDir, nullptr));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(const std::filesystem::path& soundsDir,
                                                           int sampleRate, std::string& reason) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    reason = "OpenAL has no loopback device";
    return nullptr;
  }
  const auto open = Extension<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
  const auto render = Extension<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
  ALCdevice* device = open != nullptr ? open(nullptr) : nullptr;
  if (device == nullptr || render == nullptr) {
    reason = "cannot open an OpenAL loopback device";
    return nullptr;
  }
  // Pairs of key and value, ended by 0. Stereo floats are the layout that Render allocates for.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  ALCcontext* context = MakeCurrentContext(device, attributes, reason);
  if (context == nullptr) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, soundsDir, render));
}

// Voices go before buffers, because OpenAL refuses to delete a buffer that a source still uses.
// The context is released as current before it is destroyed, and the device closes last.
OpenAlBackend::~OpenAlBackend() {
  for (auto& [id, emitter] : emitters_) {
    for (const Voice& voice : emitter.voices) DeleteVoice(voice);
  }
  for (auto& [name, buffer] : clips_) {
    if (buffer) alDeleteBuffers(1, &*buffer);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

std::optional<ALuint> OpenAlBackend::Clip(const std::string& name) {
  if (auto known = clips_.find(name); known != clips_.end()) return known->second;
  // Creates the entry empty before loading, so a clip that fails is remembered as missing: its
  // error is logged once and the file is not read again on each play.
  std::optional<ALuint>& buffer = clips_[name];
  if (!IsClipName(name)) {
    Debug::LogError("Audio: " + QuoteForMessage(name) + " is not a clip name");
    return buffer;
  }
  const std::filesystem::path path = soundsDir_ / (name + ".wav");
  try {
    const PcmClip clip = LoadWavClip(path);
    ALuint id = 0;
    // Clears any earlier error, so that the check below reports only on this upload.
    alGetError();
    alGenBuffers(1, &id);
    // The size is in bytes: 1000 samples of 16 bits make 2000. OpenAL positions only mono clips in
    // space; stereo ones play without it.
    alBufferData(id, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(ALshort)),
                 clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      throw ClipError("OpenAL refused the samples");
    }
    buffer = id;
  } catch (const ClipError& error) {
    Debug::LogError("Audio: cannot load clip " + QuoteForMessage(name) + " from " + path.string() +
                    ": " + error.what());
  }
  return buffer;
}

void OpenAlBackend::Play(const AudioPlay& play) {
  const std::optional<ALuint> buffer = Clip(play.clip);
  Emitter& emitter = emitters_[play.source];
  // Runs even when the clip is missing, so a failed play still ends the source's previous sound.
  // Stop removes voices but not the emitter, which keeps the reference above valid.
  if (!play.oneShot) Stop(play.source);
  alListenerf(AL_GAIN, play.listenerVolume);
  if (buffer) StartVoice(emitter, play, *buffer);
}

void OpenAlBackend::StartVoice(Emitter& emitter, const AudioPlay& play, ALuint buffer) {
  Voice voice;
  alGetError();
  alGenSources(1, &voice.id);
  if (alGetError() != AL_NO_ERROR) return;  // every OpenAL source is in use
  voice.oneShot = play.oneShot;
  // Kept per emitter, so the latest play decides how Update places all of the source's voices.
  emitter.spatial = play.spatial;
  alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice.id, AL_GAIN, play.volume);
  alSourcef(voice.id, AL_PITCH, Pitch(play.pitch));
  alSourcei(voice.id, AL_LOOPING, play.loop ? AL_TRUE : AL_FALSE);
  alSourcei(voice.id, AL_SOURCE_RELATIVE, play.spatial ? AL_FALSE : AL_TRUE);
  alSourcef(voice.id, AL_REFERENCE_DISTANCE, kReferenceDistance);
  alSourcef(voice.id, AL_MAX_DISTANCE, kMaxDistance);
  SetPosition(voice.id, play.spatial, play.position);
  if (paused_) {
    // A sound begun during a pause is only queued; SetPaused(false) starts it with the held ones.
    heldByPause_.push_back(voice.id);
  } else {
    alSourcePlay(voice.id);
  }
  emitter.voices.push_back(voice);
}

void OpenAlBackend::DeleteVoice(const Voice& voice) {
  alSourceStop(voice.id);
  // An id left in the list would be played on resume, when it may be gone or already reused for
  // another voice.
  std::erase(heldByPause_, voice.id);
  alDeleteSources(1, &voice.id);
}

void OpenAlBackend::Stop(int source) {
  auto found = emitters_.find(source);
  if (found == emitters_.end()) return;
  std::vector<Voice>& voices = found->second.voices;
  for (const Voice& voice : voices) {
    if (!voice.oneShot) DeleteVoice(voice);
  }
  // The loop above deleted these in OpenAL; this drops their records, so both have to use the same
  // condition.
  std::erase_if(voices, [](const Voice& voice) { return !voice.oneShot; });
}

void OpenAlBackend::Update(int source, const SourceUpdate& update) {
  auto found = emitters_.find(source);
  if (found == emitters_.end()) return;
  for (const Voice& voice : found->second.voices) {
    // One-shots keep the gain they started with, which includes their own scale; the source's
    // volume alone would overwrite it. Pitch and position apply to both kinds.
    if (!voice.oneShot) alSourcef(voice.id, AL_GAIN, update.volume);
    alSourcef(voice.id, AL_PITCH, Pitch(update.pitch));
    SetPosition(voice.id, found->second.spatial, update.position);
  }
}

void OpenAlBackend::SetListener(const ListenerUpdate& listener) {
  alListener3f(AL_POSITION, listener.position.x, listener.position.y, listener.position.z);
  // OpenAL expects six numbers: the forward vector, then up.
  const ALfloat orientation[] = {listener.forward.x, listener.forward.y, listener.forward.z,
                                 listener.up.x,      listener.up.y,      listener.up.z};
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, listener.volume);
}

void OpenAlBackend::SetPaused(bool paused) {
  // The audio system calls this every frame. Without the early return, each paused frame would add
  // the same voices to heldByPause_ again.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    for (auto& [id, emitter] : emitters_) {
      for (const Voice& voice : emitter.voices) {
        // A finished voice must not be held, since playing it on resume would start it again from
        // the beginning.
        if (Stopped(voice.id)) continue;
        alSourcePause(voice.id);
        heldByPause_.push_back(voice.id);
      }
    }
  } else {
    // Play continues a paused voice from where it stopped and starts a queued one from its
    // beginning.
    for (ALuint voice : heldByPause_) alSourcePlay(voice);
    heldByPause_.clear();
  }
}

void OpenAlBackend::Advance() {
  if (paused_) return;
  for (auto it = emitters_.begin(); it != emitters_.end();) {
    std::vector<Voice>& voices = it->second.voices;
    // The predicate frees the OpenAL source as it selects the record, so both go together. Looping
    // voices do not stop by themselves and stay until Stop.
    std::erase_if(voices, [this](const Voice& voice) {
      if (!Stopped(voice.id)) return false;
      DeleteVoice(voice);
      return true;
    });
    // An emitter without voices is dropped; the next Play for that source creates it again.
    it = voices.empty() ? emitters_.erase(it) : std::next(it);
  }
}

// Returns interleaved stereo, two floats per frame: 480 frames give 960 values. On a real device
// render_ is null and the result is all zeros; a count of zero or less gives an empty vector.
std::vector<float> OpenAlBackend::Render(int frames) {
  std::vector<float> mix(static_cast<std::size_t>(std::max(0, frames)) * 2, 0.0f);
  if (render_ != nullptr && frames > 0) render_(device_, mix.data(), frames);
  return mix;
}

// Counts the voices still held, including ones that have ended but were not yet removed by
// Advance.
std::size_t OpenAlBackend::voiceCount() const {
  std::size_t count = 0;
  for (const auto& [id, emitter] : emitters_) count += emitter.voices.size();
  return count;
}

}  // namespace curbside::detail
