/*
 * Moves RGBA pictures between memory and PNG files through stb, and counts the pixels in which two
 * pictures differ. The functions share one layout, four bytes a pixel in rows without padding, and
 * hold no state between calls. A failed read or write is logged and told to the caller by the
 * result.
 */
#include "engine/window/RgbaImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

bool WritePng(const std::string& path, const RgbaImage& image) {
  // Multiplied as size_t so that large sides don't overflow int. A negative side gives a huge
  // product here, but the side tests below refuse it.
  const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  if (image.width < 1 || image.height < 1 || image.pixels.size() != expected) {
    Debug::LogError("window: no picture to save as '" + path + "'");
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
    Debug::LogError("window: couldn't write the picture '" + path + "'");
    return false;
  }
  return true;
}

std::optional<RgbaImage> ReadPng(const std::string& path) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // The last argument asks for four channels whatever the file holds, so the copy below can count
  // on w * h * 4 bytes.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    Debug::LogError("window: couldn't read the picture '" + path + "'");
    return std::nullopt;
  }
  RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

std::size_t CountDifferentPixels(const RgbaImage& a, const RgbaImage& b, int tolerance) {
  auto area = [](const RgbaImage& i) {
    return static_cast<std::size_t>(std::max(i.width, 0)) * static_cast<std::size_t>(std::max(i.height, 0));
  };
  const std::size_t count = std::max(area(a), area(b));
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return count;
  std::size_t differ = 0;
  for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
    for (std::size_t c = 0; c < 4; ++c) {
      // With a tolerance of 2, levels 10 and 12 count as equal and 10 and 13 as different.
      if (std::abs(static_cast<int>(a.pixels[i + c]) - static_cast<int>(b.pixels[i + c])) > tolerance) {
        ++differ;
        break;
      }
    }
  }
  return differ;
}

}  // namespace engine
