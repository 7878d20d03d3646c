// Splines and their follower: the curves pass where they should and are
// walked at an even speed; the wrap modes at the ends; rotation on the
// selected axes only; followers added and removed while the game runs.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/spline.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// Builds a path and a walker in a fresh test world, steps that world for a known time and compares
// where the walker ends up with hand-computed positions. The expected numbers rely on a follower's
// default speed of one unit per second, which no test sets. Movement happens in fixed steps of
// 0.02 s, so most positions are compared with a tolerance of a few hundredths. The spline tests
// need no stepping and query positions by distance directly.
class SplineTest : public ::testing::Test {
 protected:
  // The spline sits on its own root object, which the tests leave at the origin unless they move
  // it, so the points read as world positions.
  Spline* MakeSpline(std::vector<glm::vec3> points, SplineCurve curve = SplineCurve::CatmullRom) {
    auto* spline = world.CreateRoot("Path")->AddComponent<Spline>();
    spline->points = std::move(points);
    spline->curve = curve;
    return spline;
  }
  // Also sets walker, which the tests inspect afterwards, so a second call would replace the first
  // one. Fixed updates make the distance walked depend on whole steps of a known length.
  SplineFollower* MakeFollower(Spline* spline) {
    walker = world.CreateRoot("Walker");
    auto* follower = walker->AddComponent<SplineFollower>();
    follower->spline = spline;
    follower->updateMode = SplineUpdateMode::FixedUpdate;
    return follower;
  }

  TestWorld world;
  GameObject* walker = nullptr;
};

TEST_F(SplineTest, CatmullRomPassesThroughEveryPointAndBezierThroughItsEnds) {
  const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 0, 2}, {4, 0, 0}, {6, 0, 2}};
  Spline* through = MakeSpline(points);
  // In the Bezier the inner two points only pull the curve. Its middle has x = (0 + 3*2 + 3*4 + 6)
  // / 8 = 3 and z = (0 + 3*2 + 0 + 2) / 8 = 1.
  Spline* pulled = MakeSpline(points, SplineCurve::Bezier);
  EXPECT_LT(glm::distance(through->PositionAt(0.0f), points[0]), 1e-4f);
  EXPECT_LT(glm::distance(through->PositionAt(through->length()), points[3]), 1e-4f);
  float nearestToSecond = 1e9f;
  // Samples lie 0.01 apart along the path, so one falls within about 0.005 of the second point if
  // the curve passes through it, well inside the 0.02 allowed.
  for (float d = 0.0f; d <= through->length(); d += 0.01f) {
    nearestToSecond = std::min(nearestToSecond, glm::distance(through->PositionAt(d), points[1]));
  }
  EXPECT_LT(nearestToSecond, 0.02f);
  EXPECT_LT(glm::distance(pulled->PositionAt(0.0f), points[0]), 1e-4f);
  EXPECT_LT(glm::distance(pulled->PositionAt(pulled->length()), points[3]), 1e-4f);
  // The symmetric cubic's middle is (3, 0, 1).
  EXPECT_LT(glm::distance(pulled->PositionAt(pulled->length() / 2.0f), glm::vec3(3, 0, 1)), 0.02f);
}

TEST_F(SplineTest, DistancesAreEvenWhateverThePointSpacing) {
  // The middle point is a tenth of the way along. Halfway by distance is x = 5, while halfway by
  // point count would be x = 1.
  Spline* spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(spline->length(), 10.0f, 0.05f);
  EXPECT_NEAR(spline->PositionAt(5.0f).x, 5.0f, 0.05f);
}

TEST_F(SplineTest, ChildrenAreThePointsAndFollowTheirParent) {
  // With no points of its own, the spline takes them from its child objects.
  Spline* spline = MakeSpline({});
  for (float x : {0.0f, 2.0f}) {
    GameObject* point = world.CreateRoot("Point");
    point->transform->SetParent(spline->transform, false);
    point->transform->SetLocalPosition({x, 0.0f, 0.0f});
  }
  // Moving the parent after placing the children shifts the path to z = 5 without changing its
  // length of 2.
  spline->transform->SetPosition({0.0f, 0.0f, 5.0f});
  EXPECT_NEAR(spline->length(), 2.0f, 1e-3f);
  EXPECT_LT(glm::distance(spline->PositionAt(1.0f), glm::vec3(1, 0, 5)), 1e-3f);
}

// How long to walk, then the expected x, direction and number of ends reached.
struct WrapCase {
  const char* name;
  SplineWrapMode mode;
  float seconds;
  float x;
  float direction;
  int ends;
};

// The path is 2 units long and walked at 1 unit per second. After 3 s, Stop stays at 2, Loop is 1
// into its second lap, and PingPong has come back 1 from the end. After 5 s, PingPong has gone 2
// out, 2 back and 1 out again, reaching two ends.
const WrapCase kWrapCases[] = {
    {"StopHalfway", SplineWrapMode::Stop, 1.0f, 1.0f, 1.0f, 0},
    {"StopAtTheEnd", SplineWrapMode::Stop, 3.0f, 2.0f, 1.0f, 1},
    {"LoopStartsAgain", SplineWrapMode::Loop, 3.0f, 1.0f, 1.0f, 1},
    {"PingPongTurnsAtTheEnd", SplineWrapMode::PingPong, 3.0f, 1.0f, -1.0f, 1},
    {"PingPongTurnsAtTheStart", SplineWrapMode::PingPong, 5.0f, 1.0f, 1.0f, 2},
};

class WrapModeTest : public SplineTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModeTest, AtTheEnds) {
  const WrapCase& c = GetParam();
  SplineFollower* follower = MakeFollower(MakeSpline({{0, 0, 0}, {2, 0, 0}}));
  follower->wrapMode = c.mode;
  int ends = 0;
  follower->onEndReached = [&ends] { ++ends; };
  world.StepSeconds(c.seconds);
  EXPECT_NEAR(walker->transform->position().x, c.x, 0.04f);
  EXPECT_EQ(follower->direction(), c.direction);
  EXPECT_EQ(ends, c.ends);
  // Only Stop ever finishes; the other modes carry on past an end.
  EXPECT_EQ(follower->isFinished(), c.mode == SplineWrapMode::Stop && c.ends == 1);
}

// The names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Followers, WrapModeTest, ::testing::ValuesIn(kWrapCases),
                         [](const auto& wrapCase) { return std::string(wrapCase.param.name); });

TEST_F(SplineTest, AFollowerStoppedAtTheEndWalksBackWhenSwitchedToPingPong) {
  SplineFollower* follower = MakeFollower(MakeSpline({{0, 0, 0}, {2, 0, 0}}));
  world.StepSeconds(3.0f);
  ASSERT_TRUE(follower->isFinished());
  follower->wrapMode = SplineWrapMode::PingPong;
  // Walking back for 1.5 s from x = 2 gives 0.5, and the walker must now face along -x.
  world.StepSeconds(1.5f);
  EXPECT_NEAR(walker->transform->position().x, 0.5f, 0.04f);
  EXPECT_LT(walker->transform->forward().x, -0.99f);
}

TEST_F(SplineTest, OnlyTheSelectedAxesTurnToThePath) {
  // A ramp rising along +x.
  SplineFollower* follower = MakeFollower(MakeSpline({{0, 0, 0}, {4, 4, 0}}));
  // With X and Z off, only the turn about the vertical axis remains, so the walker faces +x and
  // stays level despite the slope.
  follower->applyRotationX = false;
  follower->applyRotationZ = false;
  world.StepSeconds(0.5f);
  EXPECT_NEAR(walker->transform->forward().x, 1.0f, 1e-4f);
  EXPECT_NEAR(walker->transform->forward().y, 0.0f, 1e-4f);

  follower->applyRotationX = true;
  world.StepSeconds(0.1f);
  // With X on it also pitches up the slope. The ramp climbs at 45 degrees, so x and y are both 1 /
  // sqrt(2).
  EXPECT_NEAR(walker->transform->forward().x, 0.70710678f, 1e-3f);
  EXPECT_NEAR(walker->transform->forward().y, 0.70710678f, 1e-3f);
}

TEST_F(SplineTest, FollowersMoveOnlyInTheirUpdateMode) {
  SplineFollower* follower = MakeFollower(MakeSpline({{0, 0, 0}, {10, 0, 0}}));
  // At time scale 0 a second of frames adds no game time, so no fixed step falls due and the
  // distance stays exactly 0.
  Time::SetTimeScale(0.0f);
  world.StepSeconds(1.0f);
  EXPECT_EQ(follower->distance(), 0.0f);
  Time::SetTimeScale(1.0f);
  // Three frames of 1/60 s hold two fixed steps of 0.02 s.
  world.Step(3);
  EXPECT_NEAR(follower->distance(), 0.04f, 1e-5f);
}

TEST_F(SplineTest, AFollowerAddedAndDestroyedAtRunTime) {
  Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, -4}});
  GameObject* passenger = world.CreateRoot("Passenger");
  // One frame runs first, so the follower joins an object that is already in a running world.
  world.Step();
  auto* follower = passenger->AddComponent<SplineFollower>();
  follower->spline = spline;
  follower->updateMode = SplineUpdateMode::FixedUpdate;
  // The passenger has no rigidbody added here, and it must still travel along the path.
  follower->moveThroughRigidbody = true;
  world.StepSeconds(1.0f);
  const glm::vec3 reached = passenger->transform->position();
  EXPECT_NEAR(reached.z, -1.0f, 0.05f);
  Destroy(follower);
  world.StepSeconds(1.0f);
  EXPECT_EQ(passenger->GetComponent<SplineFollower>(), nullptr);
  // Compared exactly: with the follower gone, nothing else moves the object.
  EXPECT_EQ(passenger->transform->position(), reached);
}

TEST_F(SplineTest, AFollowerWithoutAUsablePathStaysPut) {
  // A single point gives no path to walk. The walker is placed away from it, so being snapped to
  // the point would show.
  SplineFollower* follower = MakeFollower(MakeSpline({{3, 0, 0}}));
  walker->transform->SetPosition({1.0f, 2.0f, 3.0f});
  world.StepSeconds(0.5f);
  EXPECT_EQ(walker->transform->position(), glm::vec3(1.0f, 2.0f, 3.0f));
  follower->spline = nullptr;
  world.StepSeconds(0.5f);
  EXPECT_EQ(walker->transform->position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace curbside::testing
