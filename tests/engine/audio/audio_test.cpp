// Audio sources through the logging backend: what plays, when, and at
// which volume, the listener's volume included.
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "platform/engine.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// Checks what audio sources send to the backend, by putting a recorder in its place that keeps
// each Play and Stop. The backend and the listener's volume are shared by the whole process, so
// the fixture sets both up and puts them back afterwards. Tests drive sources in a world and then
// read the two lists. The last test goes without the recorder and reads the log of the default
// backend.
class Recorder final : public detail::AudioBackend {
 public:
  // The backend's owner is elsewhere, so the recorder writes into lists that belong to the fixture
  // and must outlive it.
  explicit Recorder(std::vector<detail::AudioPlay>& plays, std::vector<int>& stops)
      : plays_(plays), stops_(stops) {}
  void Play(const detail::AudioPlay& play) override { plays_.push_back(play); }
  void Stop(int source) override { stops_.push_back(source); }

 private:
  std::vector<detail::AudioPlay>& plays_;
  std::vector<int>& stops_;
};

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    detail::SetAudioBackend(std::make_unique<Recorder>(plays, stops));
    AudioListener::volume = 1.0f;
  }
  ~AudioTest() override {
    // Must happen here in the body: the lists are destroyed before the world, and a source stopped
    // during the world's teardown would otherwise write into a list that is gone.
    detail::SetAudioBackend(detail::MakeLoggingAudioBackend());
    AudioListener::volume = 1.0f;
  }
  AudioSource* MakeSource(const std::string& clip, bool playOnAwake) {
    GameObject* object = world.CreateRoot("Speaker");
    // Switched off before the source is added, so that nothing plays until the clip and flags are
    // set and the test activates the object.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    source->playOnAwake = playOnAwake;
    return source;
  }

  TestWorld world;
  std::vector<detail::AudioPlay> plays;
  std::vector<int> stops;
};

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheObjectIsSwitchedOnAndStopsWhenOff) {
  AudioSource* warning = MakeSource("warning", true);
  warning->loop = true;
  EXPECT_TRUE(plays.empty());
  warning->gameObject->SetActive(true);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "warning");
  EXPECT_TRUE(plays[0].loop);
  warning->gameObject->SetActive(false);
  EXPECT_EQ(stops, std::vector<int>{plays[0].source});
  // Playing on an inactive object does nothing, so the count stays at 1.
  warning->Play();
  EXPECT_EQ(plays.size(), 1u);
}

TEST_F(AudioTest, OneShotsCarrySourceListenerAndShotVolumes) {
  AudioSource* source = MakeSource("", false);
  source->gameObject->SetActive(true);
  source->volume = 0.5f;
  source->PlayOneShot("horn", 1.0f);
  AudioListener::volume = 0.0f;
  source->PlayOneShot("dollar", 1.0f);
  AudioListener::volume = 1.0f;
  // A shot's volume is capped at 1: 0.5 times 1 gives 0.5, not 1.5. Each play keeps the volumes of
  // its own moment, so the silent second one stays at 0 after the listener is turned up again.
  source->PlayOneShot("click", 3.0f);
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_FLOAT_EQ(plays[0].loudness(), 0.5f);
  EXPECT_FLOAT_EQ(plays[1].loudness(), 0.0f);
  EXPECT_FLOAT_EQ(plays[2].loudness(), 0.5f);
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_EQ(plays[0].source, plays[2].source);
  EXPECT_TRUE(stops.empty());
}

TEST(AudioLog, TheHeadlessBackendLogsOneLinePerPlay) {
  TestWorld world;
  GameObject* object = world.CreateRoot("Speaker");
  auto* source = object->AddComponent<AudioSource>();
  // Marked just before playing, so the two lines counted below come from these two calls.
  const std::size_t before = detail::LogMark();
  source->PlayOneShot("horn", 1.0f);
  source->volume = 0.25f;
  source->clip = "music";
  source->Play();
  const auto lines = detail::LoggedSince(before).lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Audio: play \"horn\" at volume 1");
  EXPECT_EQ(lines[1], "Audio: play \"music\" at volume 0.25");
}

}  // namespace
}  // namespace curbside::testing
