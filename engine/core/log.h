// The log behind Debug::Log: every line goes to stderr, to the log file once
// one is open, and to memory for scenario scripts and tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace curbside::detail {

// Log lines go to stderr and, once opened, to DIR/curbside.log.
void OpenLogFile(const std::filesystem::path& dataDir);
void CloseLogFile();
// Every line logged since start, for scenario scripts and tests.
const std::vector<std::string>& LoggedLines();

}  // namespace curbside::detail
