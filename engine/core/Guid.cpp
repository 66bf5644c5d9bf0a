/*
 * Draws 128 random bits, fixes the version and variant bits, and prints them as lower-case hex
 * with dashes.
 */
#include "engine/core/Guid.h"

namespace engine {

std::string GuidGenerator::NewGuid() {
  std::uint64_t hi = rng_.NextU64();
  std::uint64_t lo = rng_.NextU64();
  hi = (hi & ~0xF000ULL) | 0x4000ULL;              // version 4
  lo = (lo & ~(0xC0ULL << 56)) | (0x80ULL << 56);  // variant 10
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  auto put = [&](std::uint64_t v, int nibbles) {
    // Highest nibble first; bits above the requested nibbles are dropped, so put(hi >> 16, 4)
    // prints just bits 16 to 31.
    for (int i = nibbles - 1; i >= 0; --i) out.push_back(kHex[(v >> (i * 4)) & 0xF]);
  };
  put(hi >> 32, 8);
  out.push_back('-');
  put(hi >> 16, 4);
  out.push_back('-');
  put(hi, 4);
  out.push_back('-');
  put(lo >> 48, 4);
  out.push_back('-');
  put(lo, 12);
  return out;
}

}  // namespace engine
