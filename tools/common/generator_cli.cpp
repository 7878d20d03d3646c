/*
 * Runs a generator from its command line: checks the arguments, makes the folder, then writes what
 * the callback returns. The callback finishes before the first file is written, so an exception
 * from it leaves no new files behind.
 */
#include "tools/common/generator_cli.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace tools {

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  file.close();
  // Closing first flushes the buffer, so a late write error also shows in the stream state.
  return static_cast<bool>(file);
}

}  // namespace

int RunGenerator(const std::string& tool, int argc, char** argv,
                 const std::function<std::vector<GeneratedFile>()>& generate) {
  const std::string usage = "usage: " + tool + " --out DIR\n";
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::cout << usage;
    return 0;
  }
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::cerr << tool << ": expected --out DIR\n" << usage;
    return 2;
  }
  const std::filesystem::path directory = argv[2];
  try {
    std::filesystem::create_directories(directory);
    // A failed write stops the loop; files written before it stay.
    for (const GeneratedFile& file : generate()) {
      if (!WriteFile(directory / file.name, file.bytes)) {
        std::cerr << tool << ": cannot write " << (directory / file.name).string() << "\n";
        return 2;
      }
    }
  } catch (const std::exception& error) {
    std::cerr << tool << ": " << error.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace tools
