// A small state machine of named poses (an idle and a walk, a door
// opening) switched by boolean parameters. The renderer reads the current
// state's name and how far through it the animator is.
//
//   {"type": "Animator",
//    "states": [{"name": "Idle"}, {"name": "Walk", "length": 0.8}],
//    "transitions": [{"from": "Idle", "to": "Walk", "parameter": "IsParked", "value": true},
//                    {"from": "Walk", "to": "Idle", "parameter": "IsParked", "value": false}]}
//
// A state with a "rotation" turns its object, e.g. a door wing that opens:
//   {"type": "Animator", "states": [{"name": "Open", "length": 1.5, "loop": false,
//                                    "rotation": [0, 100, 0]}]}
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/reflection.h"

namespace curbside {

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds for one play of the pose
  bool loop = true;     // a pose that does not loop holds its last frame
  // When set, the state turns its object's local rotation to these Euler
  // angles (degrees) over `length`, from where it stood when the state
  // began, and holds it there: a door that swings open.
  std::optional<glm::vec3> rotation;
};

// Switches from `from` ("*" for any state) to `to` while the boolean
// `parameter` equals `value`.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string parameter;
  bool value = true;
};

class Animator : public Component {
  CURBSIDE_COMPONENT(Animator)
  // The first state is where the animator starts.
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  // Parameters that were never set read false.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Switches to a state at once and plays it from its start.
  void Play(const std::string& stateName);

  // Empty while the animator has no states.
  const std::string& currentStateName() const;
  // 0 to 1 through the current state's length (wrapping when it loops).
  float normalizedTime() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Animation phase: takes the first transition that applies, then plays on.
  void Advance(float seconds);

 private:
  int StateIndex(const std::string& name) const;
  void Enter(int state);
  void Pose();
  int current_ = 0;
  std::optional<glm::quat> poseStart_;
  float time_ = 0.0f;
  std::vector<std::pair<std::string, bool>> parameters_;
};

template <>
struct FieldCodec<AnimatorState> {
  static void Read(AnimatorState& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(const AnimatorState& value, nlohmann::json& out);
};
template <>
struct FieldCodec<AnimatorTransition> {
  static void Read(AnimatorTransition& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(const AnimatorTransition& value, nlohmann::json& out);
};

}  // namespace curbside
