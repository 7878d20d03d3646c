/*
 * Runs a generator from a command line made of flag and value pairs: options are parsed first,
 * then the generated files go to the shared writer. A setter may store its number where generate
 * reads it, as citygen's do, so parsing has to finish before generate is called. A parsing error
 * prints its message and the usage, an error from generating or writing its message alone; both
 * return 2.
 */
#include "tools/common/generator_cli.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace tools {

namespace {

std::string Usage(const std::string& tool, const std::vector<NumberOption>& options) {
  std::string usage = "usage: " + tool + " --out DIR";
  for (const NumberOption& option : options) usage += " [--" + option.name + " N]";
  usage += "\n  --out DIR  the folder to write into\n";
  for (const NumberOption& option : options) {
    usage += "  --" + option.name + " N  " + option.help + "\n";
  }
  return usage;
}

int WholeNumber(const std::string& option, const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars accepts a leading minus but no plus sign or space. For "12x" it stops at the x,
  // short of end, so the text is refused, as are empty text and a number too large for int.
  if (error != std::errc() || stop != end) {
    throw std::invalid_argument("--" + option + " takes a whole number, not \"" + text + "\"");
  }
  return value;
}

// The output folder, after every option has been handed to its setter.
std::filesystem::path ParseOptions(int argc, char** argv,
                                   const std::vector<NumberOption>& options) {
  std::optional<std::filesystem::path> out;
  // Steps by two, flag then value, so a value is taken as it stands even if it starts with dashes.
  // A repeated --out keeps the last folder.
  for (int i = 1; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
    const std::string value = argv[i + 1];
    if (flag == "--out") {
      out = value;
      continue;
    }
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&flag](const auto& o) { return flag == "--" + o.name; });
    if (option == options.end()) throw std::invalid_argument("unknown option " + flag);
    option->set(WholeNumber(option->name, value));
  }
  if (!out) throw std::invalid_argument("expected --out DIR");
  return *out;
}

}  // namespace

int RunGenerator(const std::string& tool, int argc, char** argv,
                 const std::function<std::vector<GeneratedFile>()>& generate,
                 const std::vector<NumberOption>& options) {
  const std::string usage = Usage(tool, options);
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::cout << usage;
    return 0;
  }
  std::filesystem::path folder;
  try {
    folder = ParseOptions(argc, argv, options);
  } catch (const std::exception& error) {
    std::cerr << tool << ": " << error.what() << "\n" << usage;
    return 2;
  }
  try {
    // generate returns before the writer starts, so if it throws, the folder is untouched.
    WriteGeneratedFiles(tool, folder, generate());
  } catch (const std::exception& error) {
    std::cerr << tool << ": " << error.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace tools
