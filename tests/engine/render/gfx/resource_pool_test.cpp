// Ids of a ResourcePool: a freed id never reaches the slot's next resource.
#include "engine/render/gfx/resource_pool.h"

#include <gtest/gtest.h>

#include <string>

namespace curbside::detail {
namespace {

// Takes a ResourcePool through adding, finding and removing, and checks the ids it hands out. The
// low sixteen bits of an id pick a slot and the bits above them tell its generations apart, so an
// old id and a new one can share a slot and still differ.
TEST(ResourcePoolTest, AFreedIdReadsAsGoneEvenAfterItsSlotIsReused) {
  ResourcePool<std::string> pool;
  const std::uint32_t first = pool.Add("first");
  const std::uint32_t second = pool.Add("second");
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(*pool.Find(second), "second");

  EXPECT_EQ(pool.Remove(first).value_or(""), "first");
  EXPECT_EQ(pool.Find(first), nullptr);
  EXPECT_FALSE(pool.Remove(first)) << "a second removal";

  const std::uint32_t reused = pool.Add("third");
  EXPECT_EQ(reused & 0xffff, first & 0xffff) << "the freed slot is taken again";
  EXPECT_NE(reused, first);
  EXPECT_EQ(pool.Find(first), nullptr);
  EXPECT_EQ(*pool.Find(reused), "third");
}

TEST(ResourcePoolTest, IdsThatWereNeverHandedOutFindNothing) {
  ResourcePool<int> pool;
  const std::uint32_t id = pool.Add(7);
  // In turn: the null id, another slot, the same slot one generation on, and all bits set.
  for (const std::uint32_t bogus : {0u, id + 1, id + (1u << 16), 0xffffffffu}) {
    EXPECT_EQ(pool.Find(bogus), nullptr) << bogus;
  }
}

TEST(ResourcePoolTest, GenerationsWrapWithoutEverMakingTheNullId) {
  ResourcePool<int> pool;
  std::uint32_t id = pool.Add(0);
  // Two rounds more than sixteen bits can count, so the generation of the one slot in use wraps.
  for (int round = 0; round < 0x10000 + 2; ++round) {
    pool.Remove(id);
    id = pool.Add(round);
    ASSERT_NE(id, 0u) << round;
    ASSERT_NE(pool.Find(id), nullptr);
  }
}

}  // namespace
}  // namespace curbside::detail
