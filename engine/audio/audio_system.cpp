/*
 * Chooses the sound backend and keeps it in step with the game. Once a frame AfterCameras passes
 * on the pause state, then the listener, then the sources, and last lets the backend drop finished
 * sounds. The two pause flags outlive a change of backend, because SetBackend applies them to the
 * new one.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/openal_backend.h"
#include "engine/core/service.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "platform/engine/application.h"
#include "platform/engine/audio.h"

namespace curbside::detail {

namespace {

// A device that cannot be opened is not an error: the reason is logged once and play goes on in
// silence.
std::unique_ptr<AudioBackend> BackendFor(const AudioSetup& setup) {
  if (!setup.device) return MakeLoggingAudioBackend();
  std::string reason;
  if (auto device = OpenAlBackend::OpenDevice(setup.soundsDir, reason)) return device;
  Debug::Log("Audio: " + reason + "; the game plays silently");
  return MakeSilentAudioBackend();
}

}  // namespace

AudioSystem& AudioSystem::Get() {
  return Service<AudioSystem>::Get();
}

AudioSystem::AudioSystem(const AudioSetup& setup) : backend_(BackendFor(setup)) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : MakeSilentAudioBackend();
  backend_->SetPaused(unfocused_ || inBackground_);
}

void AudioSystem::AfterCameras() {
  FollowFocus();
  FollowListener();
  FollowSources();
  backend_->Advance();
}

void AudioSystem::FollowFocus() {
  const InputState& input = InputState::Get();
  // An empty optional means nothing was reported, so the earlier state stands. The flags are
  // separate so that regaining focus does not resume sound while the application is still in the
  // background.
  if (input.windowFocused) unfocused_ = !*input.windowFocused;
  if (input.applicationPaused) inBackground_ = *input.applicationPaused;
  backend_->SetPaused(unfocused_ || inBackground_);
}

void AudioSystem::FollowListener() {
  // Without an active listener the default pose is sent: at the origin, facing -z. The volume is
  // sent either way, limited to 0..1, so 1.7 becomes 1.
  ListenerUpdate listener;
  listener.volume = std::clamp(AudioListener::volume, 0.0f, 1.0f);
  const World& world = World::Get();
  for (Component* component : world.ComponentsOfType(AudioListener::StaticType())) {
    if (!World::IsListed(component) || !component->isActiveAndEnabled()) continue;
    const Transform& at = *component->transform;
    listener.position = at.position();
    listener.forward = at.forward();
    listener.up = at.up();
    // The first active listener wins; further ones are ignored.
    break;
  }
  backend_->SetListener(listener);
}

void AudioSystem::FollowSources() {
  for (Component* component : World::Get().ComponentsOfType(AudioSource::StaticType())) {
    auto* source = static_cast<AudioSource*>(component);
    // An id of 0 belongs to a source that has not played, so the backend has nothing to move. A
    // disabled source gets no updates and keeps its last position and volume there.
    if (!World::IsListed(source) || source->id_ == 0 || !source->isActiveAndEnabled()) continue;
    backend_->Update(source->id_, {std::clamp(source->volume, 0.0f, 1.0f), source->pitch,
                                   source->transform->position()});
  }
}

}  // namespace curbside::detail
