// The three quality levels and QualitySettings.
#include "engine/render/quality_levels.h"

#include <algorithm>
#include <array>

namespace curbside::detail {

namespace {

// Low and Medium keep software rendering fast: hard shadows (one lookup a
// pixel) and no multisampling; Medium only reaches farther. High is what a
// desktop GPU draws without effort.
constexpr std::array<QualityLevel, 3> kLevels = {{
    {"Low", LightShadows::Hard, 512, 40.0f, 1, 150.0f},
    {"Medium", LightShadows::Hard, 1024, 60.0f, 1, 200.0f},
    {"High", LightShadows::Soft, 2048, 80.0f, 4, 400.0f},
}};

int& CurrentIndex() {
  static int index = static_cast<int>(kLevels.size()) - 1;
  return index;
}

}  // namespace

std::span<const QualityLevel> QualityLevels() {
  return kLevels;
}

const QualityLevel& CurrentQualityLevel() {
  return kLevels[static_cast<std::size_t>(CurrentIndex())];
}

LightShadows EffectiveShadows(LightShadows light, const QualityLevel& level) {
  return std::min(light, level.maxShadows);
}

int EffectiveSamples(const QualityLevel& level, bool softwareRenderer) {
  return softwareRenderer ? 1 : level.msaaSamples;
}

}  // namespace curbside::detail

namespace curbside {

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const detail::QualityLevel& level : detail::kLevels) all.emplace_back(level.name);
    return all;
  }();
  return names;
}

int QualitySettings::GetQualityLevel() {
  return detail::CurrentIndex();
}

void QualitySettings::SetQualityLevel(int index) {
  detail::CurrentIndex() = std::clamp(index, 0, static_cast<int>(detail::kLevels.size()) - 1);
}

}  // namespace curbside
