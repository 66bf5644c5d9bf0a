// An RGBA picture in memory (rows top first), saved to and read from PNG files, and compared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  ///< width x height x 4 bytes, the top row first
};

/// Writes `image` as a PNG file; false (with one log line) when it cannot.
bool WritePng(const std::string& path, const RgbaImage& image);
/// The picture of a PNG file; none (with one log line) when it is missing or broken.
[[nodiscard]] std::optional<RgbaImage> ReadPng(const std::string& path);

/// Pixels that differ between two pictures of one size: a pixel differs when one of its four
/// channels differs by more than `tolerance` levels. Pictures of two sizes differ in every pixel of
/// the larger.
[[nodiscard]] std::size_t CountDifferentPixels(const RgbaImage& a, const RgbaImage& b, int tolerance = 2);

}  // namespace engine
