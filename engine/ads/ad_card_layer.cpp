// Drawing and presses of the simulated advertisements.
#include "engine/ads/ad_card_layer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/simulated_networks.h"
#include "platform/engine/input.h"

namespace curbside::detail {
namespace {

glm::vec4 NetworkColor(AdNetwork network) {
  switch (network) {
    case AdNetwork::A:
      return {0.13f, 0.42f, 0.85f, 1.0f};
    case AdNetwork::B:
      return {0.85f, 0.33f, 0.13f, 1.0f};
    case AdNetwork::C:
      return {0.20f, 0.62f, 0.35f, 1.0f};
    case AdNetwork::D:
      return {0.48f, 0.25f, 0.70f, 1.0f};
  }
  // Reached only by a value outside the enumerators; the card or banner is then white.
  return glm::vec4(1.0f);
}

// The text is centred in the rect, so callers place a line by choosing its band rather than by
// measuring the text.
void AddLabel(DrawList& list, const Rect& rect, const std::string& text, float size,
              bool bold = false) {
  DrawText label;
  label.rect = rect;
  label.text = text;
  label.fontSize = size;
  label.anchor = TextAnchor::MiddleCenter;
  label.bold = bold;
  list.AddText(label);
}

Rect BannerRect(BannerPosition position, float width, float height) {
  // A standard 320 x 50 banner, at phone density for the screen's height.
  const float density = height / 480.0f;
  const float bannerWidth = std::min(width, 320.0f * density);
  const float bannerHeight = 50.0f * density;
  const float left = 0.0f;
  // Coordinates are in pixels with y growing downwards. On 1280 x 720, Bottom gives x 400 and y
  // 645.
  const float centerX = (width - bannerWidth) / 2.0f;
  const float right = width - bannerWidth;
  const float top = 0.0f;
  const float middleY = (height - bannerHeight) / 2.0f;
  const float bottom = height - bannerHeight;
  switch (position) {
    case BannerPosition::Top:
      return {centerX, top, bannerWidth, bannerHeight};
    case BannerPosition::TopLeft:
      return {left, top, bannerWidth, bannerHeight};
    case BannerPosition::TopRight:
      return {right, top, bannerWidth, bannerHeight};
    case BannerPosition::Bottom:
      return {centerX, bottom, bannerWidth, bannerHeight};
    case BannerPosition::BottomLeft:
      return {left, bottom, bannerWidth, bannerHeight};
    case BannerPosition::BottomRight:
      return {right, bottom, bannerWidth, bannerHeight};
    case BannerPosition::Center:
      return {centerX, middleY, bannerWidth, bannerHeight};
  }
  return {};
}

void DrawBanner(DrawList& list, AdNetwork network, const Rect& rect) {
  DrawQuad quad;
  quad.rect = rect;
  quad.color = NetworkColor(network);
  list.AddQuad(quad);
  AddLabel(list, rect, std::string(NetworkName(network)) + " banner", rect.height * 0.4f);
}

// An interstitial has no countdown, so it returns before result is looked at. For a rewarded video
// an empty result means it is still playing.
std::string CardStatus(const AdShowing& showing) {
  if (showing.kind == AdKind::Interstitial) return "Tap to close";
  if (!showing.result) {
    // Rounded up, so 4.2 s left reads as 5 and 0 appears only once the time has run out; the clamp
    // keeps a negative remainder from showing.
    const int seconds = static_cast<int>(std::ceil(std::max(showing.remaining, 0.0f)));
    return "Reward in " + std::to_string(seconds) + " s";
  }
  // The result is known to hold a value here, because the branch above returned otherwise.
  switch (*showing.result) {
    case VideoOutcome::Watched:
      return "Reward earned - tap to close";
    case VideoOutcome::Closed:
      return "Closed early - tap to close";
    case VideoOutcome::Failed:
      return "Video failed - tap to close";
  }
  return "";
}

// Quads and labels are added back to front: the full-screen background first, the close button
// last. Text is laid out in twelfths of the height, so at 720 the unit is 60 and the network name
// fills y 180 to 300.
void DrawCard(DrawList& list, const AdShowing& showing) {
  const float width = static_cast<float>(list.screenWidth);
  const float height = static_cast<float>(list.screenHeight);
  DrawQuad background;
  background.rect = {0.0f, 0.0f, width, height};
  background.color = NetworkColor(showing.network);
  list.AddQuad(background);
  const float unit = height / 12.0f;
  AddLabel(list, {0.0f, unit * 3.0f, width, unit * 2.0f}, NetworkName(showing.network), unit * 1.5f,
           true);
  const std::string kind = showing.kind == AdKind::Rewarded ? "Rewarded video" : "Advertisement";
  AddLabel(list, {0.0f, unit * 5.5f, width, unit}, kind, unit * 0.7f);
  AddLabel(list, {0.0f, unit * 8.0f, width, unit}, CardStatus(showing), unit * 0.6f);
  // The same condition as playing in HandlePress; the two must agree, or the button would show
  // when a press anywhere closes the card, or be missing when it is needed.
  if (showing.kind == AdKind::Rewarded && !showing.result) {
    DrawQuad close;
    close.rect = AdCardLayer::CloseButton(list.screenWidth, list.screenHeight);
    close.color = {0.0f, 0.0f, 0.0f, 0.6f};
    list.AddQuad(close);
    AddLabel(list, close.rect, "Close", close.rect.height * 0.45f);
  }
}

}  // namespace

// The simulation advances in its own frame system; the cards only show it.

Rect AdCardLayer::CloseButton(int screenWidth, int screenHeight) {
  // Drawing and hit testing share this rect. On 1280 x 720 the size is 72, giving a 144 x 72
  // button at x 1121.6, y 14.4, with equal gaps to the top and right edges.
  const float size = static_cast<float>(screenHeight) / 10.0f;
  return {static_cast<float>(screenWidth) - size * 2.2f, size * 0.2f, size * 2.0f, size};
}

void AdCardLayer::Draw(DrawList& list) const {
  const SimulatedAds& ads = SimulatedAds::Get();
  const float width = static_cast<float>(list.screenWidth);
  const float height = static_cast<float>(list.screenHeight);
  const BannerState& banner = ads.networkABanner();
  if (banner.visible) DrawBanner(list, AdNetwork::A, BannerRect(banner.position, width, height));
  if (ads.networkBBannerVisible()) {
    DrawBanner(list, AdNetwork::B, BannerRect(BannerPosition::Bottom, width, height));
  }
  // Added after the banners so that the card covers them. Only the front showing is drawn; others
  // in the list stay unseen until they reach the front.
  if (ads.cardsShown() && !ads.showings().empty()) DrawCard(list, ads.showings().front());
}

// Returns whether the press was used up: false with no card on screen, so that the caller can pass
// it on. A playing rewarded video closes only through its button, any other card through a press
// anywhere.
bool AdCardLayer::HandlePress(const glm::vec2& position) {
  SimulatedAds& ads = SimulatedAds::Get();
  if (!ads.cardsShown() || ads.showings().empty()) return false;
  const AdShowing& front = ads.showings().front();
  const bool playing = front.kind == AdKind::Rewarded && !front.result;
  // The button is computed from the Screen size here but from the draw list's size in DrawCard, so
  // both must match for presses to land on the drawn button.
  if (!playing || CloseButton(Screen::width(), Screen::height()).Contains(position)) {
    ads.CloseFront();
  }
  return true;  // the card covers the whole screen
}

}  // namespace curbside::detail
