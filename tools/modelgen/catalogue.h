// Every file modelgen writes into assets/models, in a fixed order.
#pragma once

#include <vector>

#include "tools/common/generator_cli.h"

namespace modelgen {

std::vector<tools::GeneratedFile> GenerateModels();

}  // namespace modelgen
