// Links in the browser: the page opens the address in a new tab that
// cannot reach back into the game's page.
#include <emscripten/emscripten.h>

#include "engine/system/url_opener.h"
#include "platform/engine/application.h"

namespace curbside::detail {

bool OpenWithDesktop(const std::string& address) {
  const int opened = EM_ASM_INT(
      {
        const tab = window.open(UTF8ToString($0), '_blank');
        if (tab) tab.opener = null;
        return tab ? 1 : 0;
      },
      address.c_str());
  if (opened == 0) Debug::LogError("Cannot open " + address + ": the browser refused a new tab");
  return opened != 0;
}

}  // namespace curbside::detail
