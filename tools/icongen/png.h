// PNG encoding of the drawn icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icongen {

// The bytes of a size x size RGBA PNG; the same pixels give the same bytes.
std::string EncodePng(const std::vector<std::uint8_t>& rgba, int size);

}  // namespace icongen
