// Making a committed write of the preference store durable. On the desktop
// SQLite's commit already is; in the browser the file lives in memory until
// the page copies it to IndexedDB, and a write counts as done once it has.
#pragma once

namespace curbside::detail {

// Called after every commit, once per transaction however many keys it held.
void PersistCommittedWrites();

}  // namespace curbside::detail
