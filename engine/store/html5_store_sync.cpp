// In the browser the store's folder is an IndexedDB mount (web/shell.js);
// a commit asks the page to copy it there (FS.syncfs) and the page keeps
// count of the copies still on their way.
#include <emscripten/emscripten.h>

#include "engine/store/store_sync.h"

namespace curbside::detail {

void PersistCommittedWrites() {
  EM_ASM({ Module.curbsideStore.persist(); });
}

}  // namespace curbside::detail
