// NetworkB's event messages come from outside the game: whatever they hold,
// the handler never throws, an approval pays by the mark alone, and the
// logged fields stay on one bounded line.
#include <gtest/gtest.h>

#include "game/ads/ads_test_support.h"
#include "game/ads/network_b_adapter.h"

namespace curbside::testing {
namespace {

// The message is a std::string rather than a literal because one case is put together at run time
// from 5000 digits.
struct MessageCase {
  const char* name;
  std::string message;
  bool pays;
  std::string logged;  // the "Rewarded" line, when it pays
};

// Fields are split at the bars and logged by position: the second and third follow "Rewarded", and
// a missing one leaves its place blank, hence the two spaces in "Rewarded  ". The approval word
// counts anywhere in the message, so "x|REWARDAPPROVEDINFO|5" logs the word itself as the amount.
// The amount stays text and is never converted, a control character becomes a question mark, and
// 5000 nines are cut to 32. Matching is case-sensitive.
const MessageCase kMessages[] = {
    {"WellFormed", "REWARDAPPROVEDINFO|10|coins", true, "Rewarded 10 coins"},
    {"NoFields", "REWARDAPPROVEDINFO", true, "Rewarded  "},
    {"EmptyFields", "REWARDAPPROVEDINFO||", true, "Rewarded  "},
    {"NoCurrency", "REWARDAPPROVEDINFO|10", true, "Rewarded 10 "},
    {"NonNumericAmount", "REWARDAPPROVEDINFO|ten|coins", true, "Rewarded ten coins"},
    {"HugeAmount", "REWARDAPPROVEDINFO|1e999999|coins", true, "Rewarded 1e999999 coins"},
    {"NegativeAmount", "REWARDAPPROVEDINFO|-500|coins", true, "Rewarded -500 coins"},
    {"ExtraFields", "REWARDAPPROVEDINFO|10|coins|x|y", true, "Rewarded 10 coins"},
    {"NoticeInTheMiddle", "x|REWARDAPPROVEDINFO|5", true, "Rewarded REWARDAPPROVEDINFO 5"},
    {"ControlCharacters", "REWARDAPPROVEDINFO|1\n0|co\x01ins", true, "Rewarded 1?0 co?ins"},
    {"LongField", "REWARDAPPROVEDINFO|" + std::string(5000, '9') + "|coins", true,
     "Rewarded " + std::string(32, '9') + " coins"},
    {"Empty", "", false, ""},
    {"OtherEvent", "HIDDENREWARDED", false, ""},
    {"Rejected", "REWARDREJECTED|10|coins", false, ""},
    {"WrongCase", "rewardapprovedinfo|10|coins", false, ""},
    {"OnlyBars", "|||", false, ""},
};

class NetworkBMessageTest : public AdsTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(NetworkBMessageTest, NeverThrowsAndPaysOnlyForAnApproval) {
  LoadAdvertising();
  PreferenceStore::SetInt("FreeCash", 1);
  EXPECT_NO_THROW(NetworkBAdapter::HandleEvent(GetParam().message));
  // The pay-out is 100 whatever amount the message claims, and paying uses up the mark. A message
  // that is no approval must leave the mark at 1 for a later one.
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), GetParam().pays ? 100 : 0);
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), GetParam().pays ? 0 : 1);
  const auto rewarded = LinesWith("Rewarded ");
  if (GetParam().pays) {
    // The size is asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(rewarded[0], GetParam().logged);
  } else {
    EXPECT_TRUE(rewarded.empty());
  }
}

// The case names become part of the test names, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Messages, NetworkBMessageTest, ::testing::ValuesIn(kMessages),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsTest, AnApprovalWithoutAMarkPaysNothing) {
  LoadAdvertising();
  // The message claims 100, the same sum a marked approval pays, and still nothing may be added.
  NetworkBAdapter::HandleEvent("REWARDAPPROVEDINFO|100|coins");
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 0);
}

TEST_F(AdsTest, ANetworkBFailureAfterPayingStaysInsideTheHandler) {
  LoadAdvertising();
  PreferenceStore::SetInt("FreeCash", 1);
  // The armed failure strikes a NetworkB call made after the payment. The handler catches and logs
  // it, and the 100 already paid is kept.
  ads().FailNextCall(detail::AdNetwork::B);
  EXPECT_NO_THROW(NetworkBAdapter::HandleEvent("REWARDAPPROVEDINFO|10|coins"));
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 100);
  EXPECT_EQ(LinesWith("NetworkB event failed").size(), 1u);
}

}  // namespace
}  // namespace curbside::testing
