// The OpenAL backend on a loopback device: what the mix really holds after
// sources play, move, pause and fade, with the game's own clips.
#include "engine/audio/openal_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "platform/engine.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// Plays clips through an OpenAL loopback device, which hands the mix back as samples, so a test
// can judge by loudness what a player would hear. The fixture gives the backend to the engine
// through SetAudioBackend and keeps a plain pointer to it for rendering and for counting voices. A
// test makes a source in its TestWorld, changes something, steps the world where a frame has to
// carry the change, and compares the root mean square of the next stretch of mix with two
// thresholds. The last test swaps in a second backend that reads a folder of bad files.
constexpr int kSampleRate = 44100;
constexpr int kTenthOfASecond = kSampleRate / 10;
// A clip of the game at full volume is far louder than this; silence is 0.
constexpr float kAudible = 0.02f;
// Two hundred times below kAudible, so a half-faded sound passes neither the audible check nor the
// silent one.
constexpr float kSilent = 1e-4f;

// Adds up in double because a float total would lose small squares over thousands of samples. An
// empty mix counts as silence instead of dividing by zero.
float Rms(const std::vector<float>& mix) {
  double sum = 0.0;
  for (float sample : mix) sum += static_cast<double>(sample) * sample;
  return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

class OpenAlTest : public ::testing::Test {
 protected:
  OpenAlTest() { UseSoundsFrom(std::filesystem::path(CURBSIDE_ASSET_DIR) / "sounds"); }
  // The listener volume is static and would carry over into the next test, even when this one
  // ended early.
  ~OpenAlTest() override { AudioListener::volume = 1.0f; }

  void UseSoundsFrom(const std::filesystem::path& dir) {
    std::string reason;
    auto loopback = detail::OpenAlBackend::OpenLoopback(dir, kSampleRate, reason);
    ASSERT_TRUE(loopback) << reason;
    // The pointer is taken before the move, which leaves `loopback` null. It holds only until
    // another backend is set, so a second call has to replace it too.
    backend = loopback.get();
    detail::SetAudioBackend(std::move(loopback));
  }
  AudioSource* MakeSource(const std::string& clip, const glm::vec3& position = glm::vec3(0.0f)) {
    GameObject* object = world.CreateRoot("Speaker");
    object->transform->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    // With this off, a sound starts only where a test calls Play or PlayOneShot.
    source->playOnAwake = false;
    source->clip = clip;
    return source;
  }
  // OpenAL takes up a change at its next mixing update, so the tenth of a
  // second after it is left out.
  float NextTenthRms() {
    // This first block is thrown away, so each call moves the mix on by two tenths of a second.
    backend->Render(kTenthOfASecond);
    return Rms(backend->Render(kTenthOfASecond));
  }

  TestWorld world;
  detail::OpenAlBackend* backend = nullptr;
};

TEST_F(OpenAlTest, PlaysSoundOnlyWhenSourceAndListenerAreTurnedUp) {
  struct Case {
    const char* name;
    bool oneShot;
    float sourceVolume;
    float listenerVolume;
    bool audible;
  };
  const Case cases[] = {
      {"clip", false, 1.0f, 1.0f, true},           {"one-shot", true, 1.0f, 1.0f, true},
      {"quiet clip", false, 0.0f, 1.0f, false},    {"muted clip", false, 1.0f, 0.0f, false},
      {"muted one-shot", true, 1.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioListener::volume = c.listenerVolume;
    AudioSource* source = MakeSource("horn");
    source->volume = c.sourceVolume;
    if (c.oneShot) {
      source->PlayOneShot("horn");
    } else {
      source->Play();
    }
    const float rms = NextTenthRms();
    if (c.audible) {
      EXPECT_GT(rms, kAudible);
    } else {
      EXPECT_LT(rms, kSilent);
    }
    // The cases share one world and one mix, so a sound left over from an audible case would spoil
    // the silent one after it.
    source->Stop();
    Destroy(source->gameObject);
    backend->Render(kSampleRate);  // lets the one-shot end
    world.Step();
  }
}

TEST_F(OpenAlTest, APlayingLoopFollowsTheListenerVolumeAndTheWindowFocus) {
  AudioSource* music = MakeSource("music_loop");
  music->loop = true;
  music->Play();
  EXPECT_GT(NextTenthRms(), kAudible);

  AudioListener::volume = 0.0f;  // the paused run
  world.Step();
  EXPECT_LT(NextTenthRms(), kSilent);
  AudioListener::volume = 1.0f;
  world.Step();
  EXPECT_GT(NextTenthRms(), kAudible);

  // The focus change is only queued here; the step delivers it.
  world.runtime().QueueWindowFocus(false);
  world.Step();
  EXPECT_LT(NextTenthRms(), kSilent);
  music->PlayOneShot("horn");  // held until the window is back
  EXPECT_LT(NextTenthRms(), kSilent);
  world.runtime().QueueWindowFocus(true);
  world.Step();
  EXPECT_GT(NextTenthRms(), kAudible);
}

TEST_F(OpenAlTest, ASpatialSourceFadesAsItsObjectMovesAwayAndAPlainOneDoesNot) {
  AudioSource* engine = MakeSource("engine_loop", {0.0f, 0.0f, -2.0f});
  engine->loop = true;
  engine->spatial = true;
  engine->Play();
  const float near = NextTenthRms();
  // The source loops, so it is still playing here and distance is what makes it quieter, from 2
  // units to 200.
  engine->transform->SetPosition({0.0f, 0.0f, -200.0f});
  world.Step();
  const float far = NextTenthRms();
  EXPECT_GT(near, kAudible);
  EXPECT_LT(far, near / 10.0f);

  // The object still stands 200 units away, so a level near the first one shows that distance no
  // longer counts.
  engine->spatial = false;
  engine->Play();
  world.Step();
  EXPECT_GT(NextTenthRms(), near / 2.0f);
}

TEST_F(OpenAlTest, FinishedOneShotsAreFreedAndALoopIsNot) {
  AudioSource* source = MakeSource("warning_beep");
  source->loop = true;
  source->Play();
  source->PlayOneShot("ui_click");
  source->PlayOneShot("ui_click");
  // One loop and two one-shots: the same clip played twice takes two voices.
  EXPECT_EQ(backend->voiceCount(), 3u);
  backend->Render(kSampleRate);
  world.Step();
  EXPECT_EQ(backend->voiceCount(), 1u);
  // Deactivating the object frees the loop's voice at once, without a step.
  source->gameObject->SetActive(false);
  EXPECT_EQ(backend->voiceCount(), 0u);
}

TEST_F(OpenAlTest, ABrokenOrOutsideClipIsOneLogLineAndSilence) {
  const std::filesystem::path dir = world.dataDir() / "sounds";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "broken.wav") << "RIFF not really a wave";
  std::ofstream(world.dataDir() / "outside.wav") << "RIFF";
  UseSoundsFrom(dir);
  for (const std::string clip : {"broken", "../outside", "missing"}) {
    SCOPED_TRACE(clip);
    AudioSource* source = MakeSource(clip);
    // Marked once the source exists, so the single line counted covers Play and PlayOneShot
    // together: a clip that failed once is not reported again.
    const std::size_t before = detail::LogMark();
    source->Play();
    source->PlayOneShot(clip);
    const auto lines = detail::LoggedSince(before).lines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.back().find(clip), std::string::npos) << lines.back();
    EXPECT_LT(NextTenthRms(), kSilent);
    EXPECT_EQ(backend->voiceCount(), 0u);
  }
}

}  // namespace
}  // namespace curbside::testing
