// Scene-file spelling of the widget enumerations: the enumerator's name as a string.
#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/json_document.h"
#include "platform/engine/reflection.h"

namespace curbside::detail {

// The position in `names` is cast straight to the enumerator, so the table must follow the
// enumerators' order, counting from 0. The match is exact, including case.
template <class Enum, std::size_t N>
Enum ReadEnumName(const std::array<const char*, N>& names, const nlohmann::json& value) {
  std::string expected;
  for (std::size_t i = 0; i < N; ++i) {
    if (value.is_string() && value.get<std::string>() == names[i]) return static_cast<Enum>(i);
    // Matters only when nothing matches: by then it lists every accepted name for the error.
    expected += (i == 0 ? "" : ", ") + std::string("\"") + names[i] + "\"";
  }
  throw FieldError("expected one of " + expected + ", got " + Excerpt(value));
}

template <class Enum, std::size_t N>
nlohmann::json WriteEnumName(const std::array<const char*, N>& names, Enum value) {
  // at() throws std::out_of_range for a value beyond the table.
  return names.at(static_cast<std::size_t>(value));
}

}  // namespace curbside::detail
