/*
 * Each operation starts a coroutine of its own and stops none that is running. The typing steps
 * write a whole prefix of the message each time instead of appending or trimming. Length and
 * Prefix both walk the text through CharacterAt, so their unit counts agree.
 */
#include "game/presentation/typing.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(Typing, Field("message", &Typing::message),
                            Field("textComp", &Typing::textComp),
                            Field("startdelay", &Typing::startdelay),
                            Field("typingDelay", &Typing::typingDelay),
                            Operation("TypeIn", &Typing::TypeIn),
                            Operation("TypeOff", &Typing::TypeOff),
                            Operation("clearText", &Typing::clearText))

namespace {
constexpr float kClearAfterSeconds = 4.0f;

struct Character {
  std::size_t bytes;  // in UTF-8
  std::size_t units;  // in UTF-16
};

// A malformed byte counts as one character of one byte.
Character CharacterAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t bytes = 1;
  // The lead byte's high bits give the length: 0xE2 masked with 0xF0 is 0xE0, so three bytes.
  if ((lead & 0xE0u) == 0xC0u) bytes = 2;
  if ((lead & 0xF0u) == 0xE0u) bytes = 3;
  if ((lead & 0xF8u) == 0xF0u) bytes = 4;
  // A sequence cut off by the end of the text counts as one byte, so that callers never step past
  // the end.
  if (at + bytes > text.size()) bytes = 1;
  // Four-byte sequences lie above U+FFFF and take a surrogate pair in UTF-16.
  return {bytes, bytes == 4 ? 2u : 1u};
}
}  // namespace

void Typing::Awake() {
  // A text set in the scene wins. The typing steps use textComp without a null test, so one of the
  // two must exist.
  if (!textComp) textComp = GetComponent<Text>();
}

void Typing::Typer(const std::string& msg, float startTime) {
  message = msg;
  startdelay = startTime;
  TypeIn();
}

void Typing::TypeIn() {
  StartCoroutine(TypeInSteps());
}

void Typing::TypeOff() {
  StartCoroutine(TypeOffSteps());
}

void Typing::clearText() {
  StartCoroutine(ClearTextSteps());
}

// The message is read afresh at every step, so a new Typer call changes
// what a running sequence writes.
Coroutine Typing::TypeInSteps() {
  co_await WaitForSeconds(startdelay);
  // The bound is inclusive: "Hi" is written as "", "H" and "Hi".
  for (std::size_t i = 0; i <= Length(message); ++i) {
    textComp->text = Prefix(message, i);
    co_await WaitForSeconds(typingDelay);
  }
}

Coroutine Typing::TypeOffSteps() {
  // The test comes before the decrement, so the unsigned counter still reaches 0 inside the loop:
  // "Hi" starts at 3 and writes lengths 2, 1 and 0.
  for (std::size_t i = Length(message) + 1; i-- > 0;) {
    textComp->text = Prefix(message, i);
    co_await WaitForSeconds(typingDelay);
  }
}

Coroutine Typing::ClearTextSteps() {
  co_await WaitForSeconds(kClearAfterSeconds);
  if (Transform* parent = transform->parent()) parent->gameObject->SetActive(false);
  if (auto* own = GetComponent<Text>()) own->text.clear();
}

std::string Typing::Prefix(const std::string& text, std::size_t units) {
  std::size_t bytes = 0;
  std::size_t typed = 0;
  while (bytes < text.size()) {
    const Character next = CharacterAt(text, bytes);
    // Stops before a character that would not fit whole: one letter and a two-unit character give
    // just the letter for 2 units, and both for 3.
    if (typed + next.units > units) break;
    typed += next.units;
    bytes += next.bytes;
  }
  return text.substr(0, bytes);
}

std::size_t Typing::Length(const std::string& text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Character next = CharacterAt(text, at);
    units += next.units;
    at += next.bytes;
  }
  return units;
}

}  // namespace curbside
