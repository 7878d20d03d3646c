// On the desktop SQLite's commit is on disk when it returns.
#include "engine/store/store_sync.h"

namespace curbside::detail {

void PersistCommittedWrites() {}

}  // namespace curbside::detail
