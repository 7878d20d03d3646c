// The immediate-mode label, collected while the frame's OnGUI pass runs.
#include "engine/ui/ui_system.h"
#include "platform/engine/application.h"

namespace curbside {
namespace {

detail::DrawList* guiList = nullptr;
bool warnedOutsideGUI = false;

}  // namespace

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
  if (!guiList) {
    if (!warnedOutsideGUI) Debug::Log("GUI::Label called outside OnGUI; ignored");
    warnedOutsideGUI = true;
    return;
  }
  guiList->AddText({position, text, static_cast<float>(style.fontSize), style.textColor,
                    style.alignment, false});
}

namespace detail {

void BeginGUI(DrawList& list) {
  guiList = &list;
}

void EndGUI() {
  guiList = nullptr;
}

}  // namespace detail
}  // namespace curbside
