/*
 * Turns a fontconfig name into the path of a font file: the name is parsed into a pattern,
 * completed by fontconfig's substitutions and matched, and the match is accepted only if it
 * carries the family first asked for.
 */
#include "engine/render/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>

namespace curbside::detail {
namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The string still belongs to the pattern, so it is copied out. A missing value gives an empty
// string, which HasFamily takes as the end of the list.
std::string StringOf(const FcPattern& pattern, const char* object, int index) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(&pattern, object, index, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

// A font lists every family name it answers to (a condensed face, say, is
// also of its plain family); any of them will do.
bool HasFamily(const FcPattern& font, const std::string& family) {
  for (int index = 0;; ++index) {
    const std::string candidate = StringOf(font, FC_FAMILY, index);
    if (candidate.empty()) return false;
    if (strcasecmp(candidate.c_str(), family.c_str()) == 0) return true;
  }
}

}  // namespace

std::string FindFontFile(const std::string& name) {
  const std::string failure = "no installed font matches \"" + name + "\" (fontconfig)";
  const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
  if (!config || !wanted) throw FontError(failure);
  // Read before the substitutions below, which add alias and fallback families to the pattern.
  const std::string family = StringOf(*wanted, FC_FAMILY, 0);
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  const Pattern found(FcFontMatch(config.get(), wanted.get(), &result));
  // FcFontMatch returns the nearest font, not necessarily the wanted one, so a substitute of
  // another family is turned down here.
  if (!found || result != FcResultMatch || !HasFamily(*found, family)) throw FontError(failure);
  const std::string file = StringOf(*found, FC_FILE, 0);
  if (file.empty()) throw FontError(failure);
  return file;
}

}  // namespace curbside::detail
