// The cities the citygen tests check: the shipped one, and the larger ones
// the benchmarks generate, with twice and four times as many streets a side.
#pragma once

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/json/json_document.h"
#include "support/city_layout.h"
#include "tools/citygen/city_plan.h"
#include "tools/citygen/city_writers.h"

namespace curbside::testing {

struct CitySize {
  const char* name;
  int streets;
};

inline constexpr int kShippedStreets = 6;
inline const CitySize kCitySizes[] = {
    {"Shipped", kShippedStreets}, {"TwiceAsWide", 12}, {"FourTimesAsWide", 24}};

inline std::string CitySizeName(const ::testing::TestParamInfo<CitySize>& tested) {
  return tested.param.name;
}

// Each is planned once.
inline const citygen::City& GeneratedCity(int streets) {
  static std::map<int, citygen::City> cities;
  auto city = cities.find(streets);
  if (city == cities.end()) {
    city =
        cities.emplace(streets, citygen::GenerateCity({.streets = streets, .airfieldStreet = {}}))
            .first;
  }
  return city->second;
}

// The shipped city's layout as the game reads it, from the checked-in file.
inline const CityLayout& LayoutOf(int streets) {
  static std::map<int, CityLayout> layouts;
  if (streets == kShippedStreets) return TheCity();
  auto layout = layouts.find(streets);
  if (layout == layouts.end()) {
    layout = layouts
                 .emplace(streets,
                          city_layout_detail::Parse(citygen::LayoutJson(GeneratedCity(streets))))
                 .first;
  }
  return layout->second;
}

inline const nlohmann::json& TemplateOf(int streets) {
  static std::map<int, nlohmann::json> templates;
  auto document = templates.find(streets);
  if (document == templates.end()) {
    document =
        templates.emplace(streets, detail::ParseJson(citygen::TemplateJson(GeneratedCity(streets))))
            .first;
  }
  return document->second;
}

}  // namespace curbside::testing
