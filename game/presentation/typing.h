// The typewriter: writes a message into a text one character at a time,
// after a start delay, waiting `typingDelay` after each character (at least
// one frame). Characters are counted in 16-bit units as the text would be
// in UTF-16; a character outside the basic plane appears once both of its
// units are typed, so no step writes half a character.
#pragma once

#include <string>

#include "platform/engine.h"

namespace curbside {

class Typing : public Component {
  CURBSIDE_COMPONENT(Typing)

 public:
  std::string message = "Hello World";
  Ref<Text> textComp;         // the text on this object unless the scene names one
  float startdelay = 2.0f;    // seconds, scaled time
  float typingDelay = 0.01f;  // seconds, scaled time

  void Awake() override;

  // Types `msg` after `startTime` seconds. A run started earlier goes on
  // next to the new one, writing prefixes of the new message, until it ends.
  void Typer(const std::string& msg, float startTime);
  void TypeIn();
  // Takes the message away again, one character at a time.
  void TypeOff();
  // After 4 s hides the parent object and empties the text.
  void clearText();

  // The first `units` 16-bit units of a UTF-8 text, and its length in them.
  static std::string Prefix(const std::string& text, std::size_t units);
  static std::size_t Length(const std::string& text);

 private:
  Coroutine TypeInSteps();
  Coroutine TypeOffSteps();
  Coroutine ClearTextSteps();
};

}  // namespace curbside
