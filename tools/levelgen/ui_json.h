// The pieces of the level's canvas: a widget placed by anchor, position
// and size on the 1280 x 720 canvas, its images, texts and buttons, and the
// colours they share.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "tools/citygen/scene_json.h"

namespace levelgen {

using citygen::Array;
using citygen::Json;
using citygen::Ref;

inline const glm::dvec4 kWhite{1.0, 1.0, 1.0, 1.0};
inline const glm::dvec4 kGold{1.0, 0.8, 0.1, 1.0};
inline const glm::dvec4 kPanel{0.08, 0.1, 0.16, 0.92};
inline const glm::dvec4 kButtonFace{0.15, 0.17, 0.22, 0.8};
inline const glm::dvec4 kInk{0.1, 0.1, 0.1, 1};

struct Place {
  glm::dvec2 anchor{0.5, 0.5};
  glm::dvec2 position{0.0};
  glm::dvec2 size{100.0};
};

Json Widget(const std::string& name, const Place& place, Json components,
            Json children = Json::array(), bool active = true);
Json FullScreen(const std::string& name, Json components, Json children = Json::array(),
                bool active = true);
Json Image(glm::dvec4 color, bool raycastTarget = true);
Json Circle(glm::dvec4 color, bool raycastTarget = true);
Json Text(const std::string& text, int fontSize, glm::dvec4 color = kWhite,
          const char* alignment = "MiddleCenter");
Json Label(const std::string& text, glm::dvec2 size, int fontSize, glm::dvec4 color = kWhite);
Json Binding(const std::string& target, const std::string& component, const std::string& operation);
Json Button(Json onClick = Json::array());
// A click on the run controller (HoodScript).
Json HoodCall(const std::string& operation);
// A button with a caption, its click bound to `onClick`.
Json PanelButton(const std::string& name, const Place& place, const std::string& caption,
                 glm::dvec4 face, Json onClick, glm::dvec4 ink = kWhite);

}  // namespace levelgen
