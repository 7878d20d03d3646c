// Notices a vehicle that is trying to drive but gets nowhere: progress
// along its route has not grown by `minProgress` metres for `patience`
// seconds.
#pragma once

namespace curbside {

class StuckDetector {
 public:
  static constexpr float kDefaultPatience = 10.0f;  // seconds

  explicit StuckDetector(float patience = kDefaultPatience, float minProgress = 1.0f)
      : patience_(patience), minProgress_(minProgress) {}

  // Feeds this frame's progress (metres along the route); true once stuck.
  bool Update(float progress, float deltaTime);
  // Starts watching afresh from this progress, e.g. on a new route.
  void Reset(float progress = 0.0f);

 private:
  float patience_;
  float minProgress_;
  float mark_ = 0.0f;  // progress at the last time it grew enough
  float waited_ = 0.0f;
};

}  // namespace curbside
