// The window's icon: read from the assets' PNG and handed to the window as
// RGBA, or logged and left to the desktop when the file cannot be read.
#include "engine/render/window_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/log.h"

namespace curbside::detail {
namespace {

// Stands in for a real window so that the tests can see what SetWindowIcon() hands over. SetIcon()
// stores the size and pixels it is given, and the other overrides are inert. One test checks size
// and alpha of icons read from the asset folder; the other checks that a missing file leaves the
// icon unset and logs one line.
class IconRecordingWindow final : public WindowBackend {
 public:
  struct Icon {
    int width;
    int height;
    std::vector<std::uint8_t> rgba;
  };

  int width() const override { return 1; }
  int height() const override { return 1; }
  bool visible() const override { return true; }
  GlLoader glLoader() const override { return nullptr; }
  void PollEvents(InputEvents&) override {}
  void Present() override {}
  void SetFrameCap(bool) override {}
  void SetScreenSaverBlocked(bool) override {}
  std::optional<WindowPlacement> placement() const override { return std::nullopt; }
  void Place(const WindowPlacement&) override {}
  void SetIcon(int width, int height, const std::uint8_t* rgba) override {
    // The pixels are copied, width x height x 4 bytes, because the test reads them after the call
    // that lent the pointer has returned.
    icon = Icon{width, height, {rgba, rgba + static_cast<std::size_t>(width) * height * 4}};
  }

  std::optional<Icon> icon;
};

std::uint8_t AlphaAt(const IconRecordingWindow::Icon& icon, int x, int y) {
  // Rows follow each other without padding and alpha is the fourth byte: at 16 x 16 the last pixel
  // gives (15 x 16 + 15) x 4 + 3 = 1023, the last of 1024 bytes.
  return icon.rgba[(static_cast<std::size_t>(y) * icon.width + x) * 4 + 3];
}

TEST(WindowIconTest, TheShippedIconReachesTheWindowAsRgbaOfItsSize) {
  for (const int size : {16, 64, 256}) {
    const std::string side = std::to_string(size);
    IconRecordingWindow window;
    SetWindowIcon(
        window, std::filesystem::path(CURBSIDE_ASSET_DIR) / "icons" / (side + "x" + side + ".png"));
    ASSERT_TRUE(window.icon) << size;
    EXPECT_EQ(window.icon->width, size);
    EXPECT_EQ(window.icon->height, size);
    // The rounded tile leaves the corners see-through and covers the middle.
    EXPECT_EQ(AlphaAt(*window.icon, 0, 0), 0) << size;
    EXPECT_EQ(AlphaAt(*window.icon, size - 1, size - 1), 0) << size;
    EXPECT_EQ(AlphaAt(*window.icon, size / 2, size / 2), 255) << size;
  }
}

TEST(WindowIconTest, AnUnreadableIconIsLoggedAndTheWindowKeepsItsOwn) {
  // Taken before the call, so that lines logged earlier are not counted.
  const std::size_t mark = LogMark();
  IconRecordingWindow window;
  SetWindowIcon(window, "/nonexistent/icons/64x64.png");
  EXPECT_FALSE(window.icon);
  const auto lines = LoggedSince(mark).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("Cannot read the window's icon /nonexistent/icons/64x64.png"))
      << lines[0];
}

}  // namespace
}  // namespace curbside::detail
