// Every file soundgen writes into assets/sounds, in a fixed order.
#pragma once

#include <vector>

#include "tools/common/generator_cli.h"

namespace soundgen {

std::vector<tools::GeneratedFile> GenerateSounds();

}  // namespace soundgen
