// A walker's legs and arms swinging with its walk, for the picture alone.
// The swing follows the distance the walker has covered: each step covers
// the ground between its parted feet, so they keep pace with the pavement
// under it, and it settles upright within a moment of the walker standing
// still. At full stride the rear foot rests on its toe and the front on
// its heel, so the body need not dip. The limbs hang from their joints (hip,
// shoulder) on child objects without colliders, so the pose is set only
// for drawn frames.
#pragma once

#include "platform/engine.h"
#include "platform/engine/decoration.h"

namespace curbside {

class PedestrianStride : public Component, public DecorationMotion {
  CURBSIDE_COMPONENT(PedestrianStride)

  float covered = 0.0f;    // metres walked so far, fed by the crowd
  float legLength = 0.9f;  // metres from hip to sole, as drawn along the walk
  Transform* legL = nullptr;
  Transform* legR = nullptr;
  Transform* armL = nullptr;
  Transform* armR = nullptr;  // the hand with the bag

  void OnEnable() override;
  void OnDisable() override;
  void Pose(float seconds) override;

 private:
  float lastSeconds_ = 0.0f;
  float lastCovered_ = 0.0f;
  float stillFor_ = 0.0f;  // seconds since it last covered any ground
  float swing_ = 0.0f;     // 0 standing .. 1 in full stride
};

}  // namespace curbside
