// Checks of a screen's layout at a given display size: every text of the
// last frame that is on the screen lies, glyph by glyph, inside its own
// rectangle and wholly on the screen; and a row of widgets neither overlaps nor leaves the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/render/text_layout.h"
#include "engine/ui/draw_list.h"
#include "platform/engine.h"

namespace curbside::testing {

// The two shapes of screen every screen is laid out for.
struct Display {
  const char* name;
  int width;
  int height;
};
constexpr Display kDisplays[] = {{"16:9", 1280, 720}, {"9:16", 720, 1280}};

inline bool Inside(const Rect& inner, const Rect& outer, float slack = 1.0f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// More than `slack` pixels in common on both axes; rectangles that only
// share an edge do not overlap.
inline bool Overlap(const Rect& a, const Rect& b, float slack = 0.5f) {
  return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width &&
         a.y + slack < b.y + b.height && b.y + slack < a.y + a.height;
}

inline std::vector<std::string> TextLayoutFaults(const detail::DrawList& list) {
  const Rect screen{0.0f, 0.0f, static_cast<float>(list.screenWidth),
                    static_cast<float>(list.screenHeight)};
  std::vector<std::string> faults;
  for (const detail::DrawItem& item : list.items) {
    // Texts parked wholly off the screen (pages waiting aside) are not shown.
    if (item.kind != detail::DrawItem::Kind::Text || !Overlap(item.text.rect, screen)) continue;
    for (const detail::PlacedGlyph& glyph :
         detail::LayOutText(detail::TextAtlas::Default(), item.text)) {
      if (!Inside(glyph.box, item.text.rect) || !Inside(glyph.box, screen)) {
        faults.push_back("\"" + item.text.text + "\" does not fit its field");
        break;
      }
    }
  }
  return faults;
}

inline Rect Grown(const Rect& rect, float by) {
  return {rect.x - by, rect.y - by, rect.width + 2.0f * by, rect.height + 2.0f * by};
}

// Faults of widgets meant to stand side by side on the screen, at least
// `gap` pixels apart.
inline std::vector<std::string> RowFaults(const std::vector<std::string>& paths, int width,
                                          int height, float gap = 0.0f) {
  const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  std::vector<std::string> faults;
  std::vector<Rect> rects;
  for (const std::string& path : paths) {
    const GameObject* object = GameObject::Find(path);
    if (!object) {
      faults.push_back(path + " is missing");
      continue;
    }
    const Rect rect = object->GetComponent<RectTransform>()->screenRect();
    if (!Inside(rect, screen)) faults.push_back(path + " leaves the screen");
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (Overlap(Grown(rect, gap), rects[i])) faults.push_back(path + " overlaps " + paths[i]);
    }
    rects.push_back(rect);
  }
  return faults;
}

}  // namespace curbside::testing
