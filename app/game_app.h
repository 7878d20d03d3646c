// The curbside executable: switches, start-up of the services, the splash
// scene, and the frame loop until the run ends.
#pragma once

namespace curbside::detail {

// Returns the process exit status: 0 success, 1 failed script, 2 any other
// failure, among them preference values that could not be saved.
int RunGame(int argc, char** argv);

}  // namespace curbside::detail
