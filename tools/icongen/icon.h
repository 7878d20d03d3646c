// The game's icon, drawn from shapes in unit coordinates so that every size
// comes from the one design: a dark taxi with a roof sign on a yellow
// rounded square, above a chequered band.
#pragma once

#include <cstdint>
#include <vector>

namespace icongen {

// size x size pixels, RGBA, rows top to bottom, edges smoothed.
std::vector<std::uint8_t> DrawIcon(int size);

}  // namespace icongen
