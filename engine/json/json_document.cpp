/*
 * Parses JSON text into a library document and turns values and names into short one-line text for
 * messages. ParseJson runs the library's SAX parser over TrackingSax, which hands each event on to
 * the library's DOM builder and keeps one path segment for each open container. That path both
 * measures the depth and tells a fault where it sits. The text helpers escape first and cut
 * afterwards, so a length limit counts the escaped form.
 */
#include "engine/json/json_document.h"

#include <cstdio>
#include <vector>

namespace curbside::detail {

namespace {

using nlohmann::json;

// Builds the document like the library's own DOM parser while tracking the
// path, so that depth and number faults can name where they are.
class TrackingSax {
 public:
  explicit TrackingSax(json& result) : dom_(result, /*allow_exceptions=*/false) {}

  // The DOM builder takes the value before Value moves the array index on, so a fault still
  // carries the index of the element being read: in [1, x] it is reported at /1.
  bool null() { return Value(dom_.null()); }
  bool boolean(bool value) { return Value(dom_.boolean(value)); }
  bool number_integer(json::number_integer_t value) { return Value(dom_.number_integer(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return Value(dom_.number_unsigned(value)); }
  bool number_float(json::number_float_t value, const json::string_t& text) {
    return Value(dom_.number_float(value, text));
  }
  bool string(json::string_t& value) { return Value(dom_.string(value)); }
  bool binary(json::binary_t& value) { return Value(dom_.binary(value)); }

  bool start_object(std::size_t size) {
    Enter();
    return dom_.start_object(size);
  }
  bool key(json::string_t& name) {
    // Index -1 marks an object's segment, which Advance leaves alone; the name stays until the
    // next key replaces it.
    path_.back() = Segment{name, -1};
    return dom_.key(name);
  }
  bool end_object() {
    Leave();
    return dom_.end_object();
  }
  bool start_array(std::size_t size) {
    Enter();
    path_.back().index = 0;
    return dom_.start_array(size);
  }
  bool end_array() {
    Leave();
    return dom_.end_array();
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    std::string message = error.what();
    // The library prefixes "[json.exception.parse_error.101] "; the reader
    // wants the words after it.
    if (const auto close = message.find("] "); close != std::string::npos) {
      message = message.substr(close + 2);
    }
    // Throwing ends the parse here, so the DOM builder's own parse_error is not used.
    throw JsonInputError(Where() + EscapeControl(message));
  }

 private:
  struct Segment {
    std::string key;
    long index = -1;
  };

  void Enter() {
    // path_ holds the containers already open, so 128 nested ones pass and opening the 129th
    // throws.
    if (static_cast<int>(path_.size()) >= kMaxJsonDepth) {
      throw JsonInputError(Where() + "nested deeper than " + std::to_string(kMaxJsonDepth) +
                           " levels");
    }
    path_.push_back(Segment{});
  }
  void Leave() {
    // The closed container was itself a value, so the index to advance is that of the array around
    // it, now at the back.
    path_.pop_back();
    Advance();
  }
  bool Value(bool ok) {
    Advance();
    return ok;
  }
  // After a value inside an array, the next one has the next index.
  void Advance() {
    if (!path_.empty() && path_.back().index >= 0) ++path_.back().index;
  }
  std::string Where() const {
    std::string pointer;
    for (const Segment& segment : path_) {
      if (segment.index >= 0) {
        pointer += "/" + std::to_string(segment.index);
      } else if (!segment.key.empty()) {
        pointer += "/" + segment.key;
      }
    }
    if (pointer.empty()) return "";
    return PathForMessage(pointer) + ": ";
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Segment> path_;
};

// Returns at most maxLength bytes plus the dots. With a limit of 2, an "a" followed by a two-byte
// character steps back from the continuation byte to 1 and gives "a...".
std::string Cut(std::string text, std::size_t maxLength) {
  if (text.size() <= maxLength) return text;
  // Never cut inside a UTF-8 sequence.
  std::size_t end = maxLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text + "...";
}

}  // namespace

json ParseJson(std::string_view text, bool allowComments) {
  json result;
  // The result of sax_parse can be dropped, because parse_error and Enter report faults by
  // throwing.
  TrackingSax sax(result);
  (void)json::sax_parse(text.begin(), text.end(), &sax, json::input_format_t::json,
                        /*strict=*/true, allowComments);
  return result;
}

std::string EscapeControl(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and pass for a control
    // character below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

std::string PathForMessage(std::string_view pointer) {
  if (pointer.empty()) return "/";
  return Cut(EscapeControl(pointer), 160);
}

std::string Excerpt(const json& value, std::size_t maxLength) {
  // The replace handler keeps dump from throwing on invalid UTF-8 while a message is being built.
  const std::string dumped = value.dump(-1, ' ', false, json::error_handler_t::replace);
  return Cut(EscapeControl(dumped), maxLength);
}

std::string QuoteForMessage(std::string_view text, std::size_t maxLength) {
  return "\"" + Cut(EscapeControl(text), maxLength) + "\"";
}

}  // namespace curbside::detail
