// Sources hand their plays to the backend with their own volume, the
// one-shot's scale and the listener's, each clamped to 0..1.
#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "platform/engine/audio.h"

namespace curbside {

namespace {
float Unit(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}
// Ids start at 1, which leaves 0 free to mean that a source has never played.
int NextSourceId() {
  static int last = 0;
  return ++last;
}
}  // namespace

CURBSIDE_REGISTER_COMPONENT(AudioSource, Field("clip", &AudioSource::clip),
                            Field("volume", &AudioSource::volume),
                            Field("pitch", &AudioSource::pitch), Field("loop", &AudioSource::loop),
                            Field("playOnAwake", &AudioSource::playOnAwake),
                            Field("spatial", &AudioSource::spatial),
                            Operation("Play", &AudioSource::Play),
                            Operation("Stop", &AudioSource::Stop))

void AudioSource::Play() {
  if (!isActiveAndEnabled() || clip.empty()) return;
  // The id is taken on the first play and then kept, so later plays, Stop and the per-frame
  // updates all address the same emitter in the backend.
  if (id_ == 0) id_ = NextSourceId();
  detail::CurrentAudioBackend().Play({id_, clip, Unit(volume), Unit(AudioListener::volume), pitch,
                                      loop, false, spatial, transform->position()});
}

void AudioSource::Stop() {
  if (id_ != 0) detail::CurrentAudioBackend().Stop(id_);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled() || oneShotClip.empty()) return;
  if (id_ == 0) id_ = NextSourceId();
  // Both factors are clamped before they are multiplied, so a volume of 0.5 with a scale of 3
  // gives 0.5, not 1. The two flags after the pitch mean no looping and a one-shot.
  detail::CurrentAudioBackend().Play({id_, oneShotClip, Unit(volume) * Unit(volumeScale),
                                      Unit(AudioListener::volume), pitch, false, true, spatial,
                                      transform->position()});
}

// Runs on each enable, so a source that is switched off and on again starts its clip from the
// beginning.
void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace curbside
