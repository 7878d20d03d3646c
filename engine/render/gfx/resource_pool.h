// Slots for a device's resources, handed out as ids that pack a slot index
// and a generation. Freeing a slot bumps its generation, so an id kept past
// its resource's end reads as gone instead of reaching the slot's next owner.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/gfx/display_error.h"

namespace curbside::detail {

template <typename Resource>
class ResourcePool {
 public:
  // 0 is never a live id; generations start at 1 and skip 0 when they wrap.
  std::uint32_t Add(Resource resource) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() > kIndexMask) throw DisplayError("more than 65535 resources of one kind");
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.resource = std::move(resource);
    return (static_cast<std::uint32_t>(slot.generation) << kIndexBits) | index;
  }

  // Null for 0, a freed id or an id from another pool's range.
  const Resource* Find(std::uint32_t id) const {
    const std::uint32_t index = id & kIndexMask;
    if (id == 0 || index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (!slot.resource || slot.generation != id >> kIndexBits) return nullptr;
    return &*slot.resource;
  }
  Resource* Find(std::uint32_t id) {
    return const_cast<Resource*>(static_cast<const ResourcePool&>(*this).Find(id));
  }

  // The resource, now out of the pool; nothing for an id that is not live.
  std::optional<Resource> Remove(std::uint32_t id) {
    if (Find(id) == nullptr) return std::nullopt;
    Slot& slot = slots_[id & kIndexMask];
    std::optional<Resource> removed = std::move(slot.resource);
    slot.resource.reset();
    slot.generation = slot.generation == kMaxGeneration ? 1 : slot.generation + 1;
    free_.push_back(id & kIndexMask);
    return removed;
  }

  template <typename Visit>
  void ForEach(Visit visit) {
    for (Slot& slot : slots_) {
      if (slot.resource) visit(*slot.resource);
    }
  }

 private:
  static constexpr int kIndexBits = 16;
  static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
  static constexpr std::uint16_t kMaxGeneration = 0xffff;

  struct Slot {
    std::uint16_t generation = 1;
    std::optional<Resource> resource;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace curbside::detail
