// The obscured form of statistics entries: stable for ever, documented, and free of any secret.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/PreferenceStore.h"

namespace engine {

/// Encoding, version 1 (never change it; add a version instead):
///  1. payload = the value's bytes: int32 and float as 4 bytes, int64 as 8 bytes, all little-endian
///     (float as its IEEE-754 bits); bool as one byte 0 or 1; text as its UTF-8 bytes.
///  2. check = FNV-1a 32 over: the key's bytes, one 0 byte, the kind number as one byte, the payload.
///  3. mask: x = FNV-1a 32 of the key, XOR 0x9E3779B9 (1 when that gives 0); for each 4 bytes of
///     payload, x = xorshift32(x) (x ^= x << 13; x ^= x >> 17; x ^= x << 5) and its 4 little-endian
///     bytes are XORed onto the payload.
///  4. text = "v1:" + base64 (standard alphabet, padded) of masked payload followed by check
///     (4 bytes, little-endian).
[[nodiscard]] std::string EncodeStatEntry(std::string_view key, const PreferenceValue& value);
/// The value, or none when the text is not a whole entry of `kind` under `key` (damaged).
[[nodiscard]] std::optional<PreferenceValue> DecodeStatEntry(std::string_view key, PreferenceKind kind,
                                                             std::string_view text);

}  // namespace engine
