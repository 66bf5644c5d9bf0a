// Pictures compared pixel by pixel with a tolerance, and through a PNG file and back.
#include <gtest/gtest.h>

#include "engine/window/RgbaImage.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Every byte gets the same level, alpha included, so a test can change any single channel and know
// what it was before.
RgbaImage Flat(int w, int h, std::uint8_t level) {
  RgbaImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), level)};
  return image;
}

TEST(RgbaImageTest, APixelDiffersWhenOneChannelIsOffByMoreThanTheTolerance) {
  const RgbaImage base = Flat(4, 2, 100);
  struct Case {
    std::size_t byte;
    int delta;
    std::size_t differ;
  };
  // The base is 4 x 2 pixels, 32 bytes. An offset of 2 either way is within the default tolerance
  // and 3 is not; byte 3 is an alpha channel and byte 31 the last byte of all.
  const Case cases[] = {{0, 2, 0}, {0, -2, 0}, {1, 3, 1}, {2, -3, 1}, {3, 50, 1}, {31, 3, 1}};
  for (const Case& c : cases) {
    RgbaImage other = base;
    other.pixels[c.byte] = static_cast<std::uint8_t>(other.pixels[c.byte] + c.delta);
    EXPECT_EQ(CountDifferentPixels(base, other), c.differ) << "byte " << c.byte << " by " << c.delta;
  }
  // Bytes 4 and 5 belong to the same second pixel, so it counts once, not once per channel.
  RgbaImage twoChannels = base;
  twoChannels.pixels[4] = 0;
  twoChannels.pixels[5] = 0;
  EXPECT_EQ(CountDifferentPixels(base, twoChannels), 1u);
  // Pictures of other sizes differ in every pixel, even with equal bytes: 2 x 4 against 4 x 2
  // gives 8. With unequal areas the larger counts, 12 over 8.
  EXPECT_EQ(CountDifferentPixels(base, Flat(2, 4, 100)), 8u);
  EXPECT_EQ(CountDifferentPixels(base, Flat(4, 3, 100)), 12u);
}

TEST(RgbaImageTest, APngKeepsEveryPixelAndABrokenFileReadsAsNone) {
  test::TempFolder dir;
  RgbaImage image = Flat(3, 2, 0);
  // The 24 bytes run from 0 to 230 without a repeat, so swapped channels, rows or pixels would
  // show.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 10);
  const std::string path = (dir.Path() / "picture.png").string();
  ASSERT_TRUE(WritePng(path, image));
  const std::optional<RgbaImage> back = ReadPng(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, image.pixels);

  const std::string broken = (dir.Path() / "broken.png").string();
  std::ofstream(broken) << "not a picture";
  EXPECT_FALSE(ReadPng(broken).has_value());
  EXPECT_FALSE(ReadPng((dir.Path() / "missing.png").string()).has_value());
  EXPECT_FALSE(WritePng((dir.Path() / "empty.png").string(), RgbaImage{}));
}

}  // namespace
}  // namespace engine
