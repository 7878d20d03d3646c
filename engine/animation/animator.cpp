// Animator states and transitions. Enabled animators are stepped once a
// frame after Update, coroutines and invokes, so a parameter set in Update
// switches the state in the same frame.
#include "platform/engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/service.h"
#include "engine/json/json_document.h"
#include "platform/engine/application.h"
#include "platform/engine/time.h"

namespace curbside {

namespace {

const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
  if (!object.contains(key)) throw FieldError(std::string("missing \"") + key + "\"");
  return object.at(key);
}

template <class T>
void ReadMember(T& out, const nlohmann::json& object, const char* key, FieldReadContext& context) {
  // The lookup sits inside the try so that a missing key gets the prefix too: a state without a
  // name fails as name: missing "name".
  try {
    FieldCodec<T>::Read(out, Member(object, key), context);
  } catch (const FieldError& error) {
    throw FieldError(std::string(key) + ": " + error.what());
  }
}

template <class T>
void ReadOptional(T& out, const nlohmann::json& object, const char* key,
                  FieldReadContext& context) {
  // An absent key leaves out as the caller passed it, so a default set there survives.
  if (object.contains(key)) ReadMember(out, object, key, context);
}

void ExpectObject(const nlohmann::json& value) {
  if (!value.is_object()) throw FieldError("expected an object, found " + detail::Excerpt(value));
}

}  // namespace

CURBSIDE_REGISTER_COMPONENT(Animator, Field("states", &Animator::states),
                            Field("transitions", &Animator::transitions),
                            Operation("Play", &Animator::Play))

void Animator::Awake() {
  // Only reports: a transition with an unknown name stays in the list. Advance passes over it if
  // the target is missing, and an unknown source never equals the current name.
  for (const AnimatorTransition& transition : transitions) {
    for (const std::string& name : {transition.from, transition.to}) {
      if (name != "*" && StateIndex(name) < 0) {
        Debug::LogError("Animator on " + gameObject->path() + ": no state " +
                        detail::QuoteForMessage(name));
      }
    }
  }
}

void Animator::OnEnable() {
  detail::AnimationSystem::Get().Add(this);
}

void Animator::OnDisable() {
  detail::AnimationSystem::Get().Remove(this);
}

// The first of several states with the same name wins; -1 means none and must be tested before
// Enter.
int Animator::StateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
  for (auto& [parameter, current] : parameters_) {
    if (parameter == name) {
      current = value;
      return;
    }
  }
  parameters_.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
  for (const auto& [parameter, value] : parameters_) {
    if (parameter == name) return value;
  }
  // A parameter never set counts as false, so a transition that waits for false can fire before
  // any SetBool.
  return false;
}

void Animator::Enter(int state) {
  current_ = state;
  time_ = 0.0f;
  // Dropping the start pose makes the next Pose capture the rotation of that moment, so a state
  // entered halfway through another turns on from there without a jump.
  poseStart_.reset();
}

void Animator::Pose() {
  // Needs at least one state, since size() - 1 would wrap on an empty list; Advance checks that
  // first. The clamp keeps the index valid if states has shrunk.
  const AnimatorState& state = states[std::min<std::size_t>(current_, states.size() - 1)];
  if (!state.rotation) return;
  if (!poseStart_) poseStart_ = transform->localRotation();
  const glm::quat target(glm::radians(*state.rotation));
  // A length of zero reaches the target at once and avoids a division by zero. With length 2, a
  // time of 0.5 gives t = 0.25.
  const float t = state.length <= 0.0f ? 1.0f : std::min(time_ / state.length, 1.0f);
  transform->SetLocalRotation(glm::slerp(*poseStart_, target, t));
}

void Animator::Play(const std::string& stateName) {
  const int state = StateIndex(stateName);
  if (state < 0) {
    Debug::LogError("Animator on " + gameObject->path() + ": no state " +
                    detail::QuoteForMessage(stateName));
    return;
  }
  // Playing the current state again restarts it from time zero.
  Enter(state);
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return states.empty() ? none : states[std::min<std::size_t>(current_, states.size() - 1)].name;
}

float Animator::normalizedTime() const {
  if (states.empty()) return 0.0f;
  const AnimatorState& state = states[std::min<std::size_t>(current_, states.size() - 1)];
  if (state.length <= 0.0f) return 1.0f;
  const float played = time_ / state.length;
  // After 5 s in a state of length 2, played is 2.5: a looping state reports 0.5, any other 1.
  return state.loop ? played - std::floor(played) : std::min(played, 1.0f);
}

void Animator::Advance(float seconds) {
  if (states.empty()) return;
  const std::string& now = currentStateName();
  for (const AnimatorTransition& transition : transitions) {
    // The wildcard skips its own target; otherwise it would re-enter that state each frame while
    // the parameter matches, and time_ would keep starting over.
    const bool fromHere =
        transition.from == now || (transition.from == "*" && transition.to != now);
    if (!fromHere || GetBool(transition.parameter) != transition.value) continue;
    const int next = StateIndex(transition.to);
    if (next < 0) continue;
    Enter(next);
    // List order is priority: the first usable match wins, and one call makes at most one switch.
    break;
  }
  // Added after the switch, so a state entered now already shows one step of progress in this
  // frame.
  time_ += seconds;
  Pose();
}

void FieldCodec<AnimatorState>::Read(AnimatorState& out, const nlohmann::json& value,
                                     FieldReadContext& context) {
  ExpectObject(value);
  ReadMember(out.name, value, "name", context);
  ReadOptional(out.length, value, "length", context);
  ReadOptional(out.loop, value, "loop", context);
  if (value.contains("rotation")) {
    glm::vec3 degrees{0.0f};
    ReadMember(degrees, value, "rotation", context);
    out.rotation = degrees;
  }
  // Zero passes, as Pose and normalizedTime treat such a state as finished at once.
  if (out.length < 0.0f) throw FieldError("length: must not be negative");
}

void FieldCodec<AnimatorState>::Write(const AnimatorState& value, nlohmann::json& out) {
  out = nlohmann::json{{"name", value.name}, {"length", value.length}, {"loop", value.loop}};
  // The key is written only when set, so a state that leaves the rotation alone reads back as one.
  if (value.rotation) FieldCodec<glm::vec3>::Write(*value.rotation, out["rotation"]);
}

void FieldCodec<AnimatorTransition>::Read(AnimatorTransition& out, const nlohmann::json& value,
                                          FieldReadContext& context) {
  ExpectObject(value);
  ReadMember(out.from, value, "from", context);
  ReadMember(out.to, value, "to", context);
  ReadMember(out.parameter, value, "parameter", context);
  ReadOptional(out.value, value, "value", context);
}

void FieldCodec<AnimatorTransition>::Write(const AnimatorTransition& value, nlohmann::json& out) {
  out = nlohmann::json{{"from", value.from},
                       {"to", value.to},
                       {"parameter", value.parameter},
                       {"value", value.value}};
}

}  // namespace curbside
