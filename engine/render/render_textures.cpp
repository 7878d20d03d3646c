/*
 * Keeps a list of entries, each tying a RenderTexture component to its device target: Of makes or
 * replaces them, ImageOf only looks them up, and DropOrphans and the destructor give the targets
 * back to the device.
 */
#include "engine/render/render_textures.h"

#include <algorithm>

namespace curbside::detail {

namespace {

// A side of -5 becomes 1, and one of 9000 becomes 4096.
int Side(int pixels) {
  return std::clamp(pixels, 1, RenderTextures::kMaxSide);
}

}  // namespace

RenderTextures::~RenderTextures() {
  for (const Entry& entry : entries_) device_.Destroy(entry.texture.target);
}

ViewTexture RenderTextures::Of(RenderTexture& texture) {
  const int width = Side(texture.width);
  const int height = Side(texture.height);
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& entry) { return entry.owner.get() == &texture; });
  if (found != entries_.end()) {
    if (found->texture.width == width && found->texture.height == height) return found->texture;
    device_.Destroy(found->texture.target);
    // Erased before the new target is made, so a failure there leaves no entry naming a destroyed
    // target.
    entries_.erase(found);
  }
  const TargetId target = device_.MakeTarget({width, height});
  const ViewTexture made{target, device_.TargetImage(target), width, height};
  entries_.push_back({Ref<RenderTexture>(&texture), texture.serial(), made});
  return made;
}

ImageId RenderTextures::ImageOf(std::uint64_t serial) const {
  for (const Entry& entry : entries_) {
    // An entry whose owner is gone no longer matches, even before DropOrphans removes it.
    if (entry.owner && entry.serial == serial) return entry.texture.image;
  }
  return {};
}

void RenderTextures::DropOrphans() {
  std::erase_if(entries_, [this](const Entry& entry) {
    if (entry.owner) return false;
    device_.Destroy(entry.texture.target);
    return true;
  });
}

}  // namespace curbside::detail
