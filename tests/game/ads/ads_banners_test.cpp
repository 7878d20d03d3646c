// NetworkA's banner operations and NetworkB's banner, on phones and off them.
#include <gtest/gtest.h>

#include "game/ads/ad_ids.h"
#include "game/ads/ads_test_support.h"

namespace curbside::testing {
namespace {

// Runs the loader's banner operations against simulated networks, then reads the banner state
// those networks hold and the log lines they wrote. One parameterized test covers the seven
// positions from a table. The single tests cover hiding, the remote switch, platforms other than
// phones and failing calls. They all load the advertising scene first, because the loader they
// call is the instance that scene creates.
struct BannerCase {
  const char* name;
  void (AdsLoader::*operation)();
  BannerPosition position;
};

// The name is used twice: as the suffix of the test's name and as the position word expected in
// the log, so it must match the logged spelling exactly.
const BannerCase kBanners[] = {
    {"Top", &AdsLoader::ShowBanner_Top, BannerPosition::Top},
    {"TopLeft", &AdsLoader::ShowBanner_TopLeft, BannerPosition::TopLeft},
    {"TopRight", &AdsLoader::ShowBanner_TopRight, BannerPosition::TopRight},
    {"Bottom", &AdsLoader::ShowBanner_Bottom, BannerPosition::Bottom},
    {"BottomLeft", &AdsLoader::ShowBanner_BottomLeft, BannerPosition::BottomLeft},
    {"BottomRight", &AdsLoader::ShowBanner_BottomRight, BannerPosition::BottomRight},
    {"Center", &AdsLoader::ShowBanner_Center, BannerPosition::Center},
};

class BannerTest : public AdsTest, public ::testing::WithParamInterface<BannerCase> {};

// A centre banner is shown first so that there is something to replace, and the log is marked
// after it so that its own line is not counted. The Center case therefore replaces a banner with
// another at the same place.
TEST_P(BannerTest, ReplacesTheBannerWithANewOneAtItsPosition) {
  LoadAdvertising();
  loader().ShowBanner_Center();
  MarkLog();
  (loader().*GetParam().operation)();
  const detail::BannerState& banner = ads().networkABanner();
  EXPECT_TRUE(banner.loaded);
  EXPECT_TRUE(banner.visible);
  EXPECT_EQ(banner.position, GetParam().position);
  EXPECT_EQ(banner.unitId, AdIds::_instance->NetworkABannerId);
  // Two lines in all: the old banner destroyed and the new one shown. The search is by substring,
  // so "shown at Top" would also match "shown at TopLeft"; the position check above tells them
  // apart.
  EXPECT_EQ(LinesWith("NetworkA banner").size(), 2u);
  EXPECT_EQ(LinesWith("NetworkA banner destroyed").size(), 1u);
  EXPECT_EQ(LinesWith(std::string("NetworkA banner shown at ") + GetParam().name).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Positions, BannerTest, ::testing::ValuesIn(kBanners),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsTest, HideAndShowTheCurrentBanner) {
  LoadAdvertising();
  loader().ShowBanner_Top();
  loader().HideBanner();
  EXPECT_FALSE(ads().networkABanner().visible);
  loader().ShowBanner();
  EXPECT_TRUE(ads().networkABanner().visible);
  EXPECT_EQ(ads().networkABanner().position, BannerPosition::Top);
}

TEST_F(AdsTest, BannersIgnoreTheRemoteSwitch) {
  LoadAdvertising();
  detail::ForceRemoteSetting("AdsStatus", false);
  loader().ShowBanner_Bottom();
  EXPECT_TRUE(ads().networkABanner().visible);
}

// The banner is put up while still on Android. Afterwards hiding leaves it visible and asking for
// Bottom leaves it at Top, while destroying still removes it.
TEST_F(AdsTest, OffThePhoneOnlyDestroyingBannersDoesAnything) {
  LoadAdvertising();
  loader().ShowBanner_Top();
  SetPlatform(RuntimePlatform::LinuxPlayer, true);
  loader().HideBanner();
  loader().ShowBanner_Bottom();
  loader().ShowNetworkBBanner();
  EXPECT_TRUE(ads().networkABanner().visible);
  EXPECT_EQ(ads().networkABanner().position, BannerPosition::Top);
  EXPECT_FALSE(ads().networkBBannerVisible());
  loader().DestroyBanners();
  EXPECT_FALSE(ads().networkABanner().exists);
}

TEST_F(AdsTest, NetworkBsBannerSitsAtTheBottomAndItsFailuresAreLogged) {
  LoadAdvertising();
  // The failure applies to one call, which is why the second ShowNetworkBBanner below succeeds.
  ads().FailNextCall(detail::AdNetwork::B);
  EXPECT_NO_THROW(loader().ShowNetworkBBanner());
  EXPECT_FALSE(ads().networkBBannerVisible());
  EXPECT_EQ(LinesWith("AdsLoader.ShowNetworkBBanner failed: NetworkB").size(), 1u);
  loader().ShowNetworkBBanner();
  EXPECT_TRUE(ads().networkBBannerVisible());
}

TEST_F(AdsTest, ABannerFailureIsLoggedAndTheGameGoesOn) {
  LoadAdvertising();
  ads().FailNextCall(detail::AdNetwork::A);
  EXPECT_NO_THROW(loader().ShowBanner_Top());
  EXPECT_EQ(LinesWith("AdsLoader.ShowBanner_Top failed: ").size(), 1u);
}

}  // namespace
}  // namespace curbside::testing
