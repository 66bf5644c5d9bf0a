// Version 1 of the obscured statistics entry: masked payload plus check, in base64.
#include "engine/store/StatsEncoding.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// DecodeStatEntry refuses text that does not start with this, so entries already stored depend on
// it.
constexpr std::string_view kPrefix = "v1:";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The running hash is passed in and returned, so chained calls give the same result as one call
// over the joined bytes. The first call of a chain starts from kFnvBasis.
std::uint32_t Fnv1a(std::uint32_t h, const std::uint8_t* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 16777619u;
  }
  return h;
}
std::uint32_t Fnv1a(std::uint32_t h, std::string_view s) {
  return Fnv1a(h, reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}
constexpr std::uint32_t kFnvBasis = 2166136261u;

// Lowest byte first whatever the machine's own order: 0x01020304 in 4 bytes becomes 04 03 02 01.
// GetLe reverses it.
void PutLe(Bytes& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint64_t GetLe(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

Bytes Payload(const PreferenceValue& value) {
  Bytes out;
  switch (KindOf(value)) {
    // Goes through the unsigned type of the same width, so the bits are kept as they are: -1
    // becomes four bytes of FF.
    case PreferenceKind::Int32: PutLe(out, static_cast<std::uint32_t>(std::get<std::int32_t>(value)), 4); break;
    case PreferenceKind::Float: PutLe(out, std::bit_cast<std::uint32_t>(std::get<float>(value)), 4); break;
    case PreferenceKind::Text: {
      const std::string& s = std::get<std::string>(value);
      out.assign(s.begin(), s.end());
      break;
    }
    case PreferenceKind::Bool: out.push_back(std::get<bool>(value) ? 1 : 0); break;
    case PreferenceKind::Int64: PutLe(out, static_cast<std::uint64_t>(std::get<std::int64_t>(value)), 8); break;
  }
  return out;
}

std::uint32_t Check(std::string_view key, PreferenceKind kind, const Bytes& payload) {
  std::uint32_t h = Fnv1a(kFnvBasis, key);
  // The zero byte marks where the key ends, and the kind follows it. Since key and kind are hashed
  // with the payload, an entry moved to another key or given another kind normally fails the
  // check.
  const std::uint8_t sep[2] = {0, static_cast<std::uint8_t>(kind)};
  h = Fnv1a(h, sep, 2);
  return Fnv1a(h, payload.data(), payload.size());
}

// XORs the data with a stream derived from the key alone, so a second call with the same key
// restores it. Encoding and decoding both use this function.
void Mask(std::string_view key, Bytes& data) {
  std::uint32_t x = Fnv1a(kFnvBasis, key) ^ 0x9E3779B9u;
  // A zero state would stay zero through the shifts below and leave the data unmasked.
  if (x == 0) x = 1;
  // Each step of the generator yields four mask bytes. Six bytes of data take two steps, and the
  // second uses only its two low bytes.
  for (std::size_t i = 0; i < data.size(); i += 4) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    for (std::size_t k = 0; k < 4 && i + k < data.size(); ++k) {
      data[i + k] = static_cast<std::uint8_t>(data[i + k] ^ static_cast<std::uint8_t>(x >> (8 * k)));
    }
  }
}

std::string Base64(const Bytes& in) {
  std::string out;
  // Room for whole groups of four characters: 5 bytes give (5 + 2) / 3 * 4 = 8.
  out.reserve((in.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    std::uint32_t n = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(n >> s) & 63];
  }
  // One byte left over gives two characters and "==", two give three characters and "="; an exact
  // multiple of three adds nothing.
  if (i + 1 == in.size()) {
    std::uint32_t n = std::uint32_t{in[i]} << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    std::uint32_t n = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<Bytes> FromBase64(std::string_view in) {
  if (in.size() % 4 != 0) return std::nullopt;
  Bytes out;
  out.reserve(in.size() / 4 * 3);
  for (std::size_t i = 0; i < in.size(); i += 4) {
    std::uint32_t n = 0;
    int pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      char c = in[i + k];
      std::uint32_t d = 0;
      // Padding counts only in the last two places of the last group. Once one is seen, any other
      // character is refused, so "AA=A" fails.
      if (c == '=' && i + 4 == in.size() && k >= 2) {
        ++pad;
      } else if (pad > 0) {
        return std::nullopt;
      } else if (const char* p = std::strchr(kAlphabet, c); p != nullptr && c != '\0') {
        // The test above excludes the zero character because strchr would find it at the end of
        // the alphabet and give the digit 64.
        d = static_cast<std::uint32_t>(p - kAlphabet);
      } else {
        return std::nullopt;
      }
      n = (n << 6) | d;
    }
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    // Each padding character stands for one byte less: "==" leaves one byte of the group, "="
    // leaves two.
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}

}  // namespace

std::string EncodeStatEntry(std::string_view key, const PreferenceValue& value) {
  Bytes payload = Payload(value);
  // The check is taken over the plain payload and appended after masking, so it is itself stored
  // unmasked. A Bool makes 1 + 4 = 5 bytes, then 8 characters, and 11 with the prefix.
  std::uint32_t check = Check(key, KindOf(value), payload);
  Mask(key, payload);
  PutLe(payload, check, 4);
  return std::string(kPrefix) + Base64(payload);
}

std::optional<PreferenceValue> DecodeStatEntry(std::string_view key, PreferenceKind kind, std::string_view text) {
  if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  std::optional<Bytes> data = FromBase64(text.substr(kPrefix.size()));
  // Four bytes are the check alone, which is what an empty text leaves. Anything shorter has no
  // check to split off.
  if (!data || data->size() < 4) return std::nullopt;
  const auto split = data->end() - 4;
  auto check = static_cast<std::uint32_t>(GetLe(&*split, 4));
  Bytes p(data->begin(), split);
  Mask(key, p);
  // The payload has to be unmasked first, since the check was taken over its plain bytes.
  if (Check(key, kind, p) != check) return std::nullopt;
  auto sizeIs = [&](std::size_t n) { return p.size() == n; };
  // The check says nothing about length, so each kind of fixed size tests its own before reading.
  // Text takes any length, including none.
  switch (kind) {
    case PreferenceKind::Int32:
      if (!sizeIs(4)) return std::nullopt;
      return PreferenceValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLe(p.data(), 4))));
    case PreferenceKind::Float:
      if (!sizeIs(4)) return std::nullopt;
      return PreferenceValue(std::bit_cast<float>(static_cast<std::uint32_t>(GetLe(p.data(), 4))));
    case PreferenceKind::Text: return PreferenceValue(std::string(p.begin(), p.end()));
    case PreferenceKind::Bool:
      if (!sizeIs(1) || p[0] > 1) return std::nullopt;
      return PreferenceValue(p[0] == 1);
    case PreferenceKind::Int64:
      if (!sizeIs(8)) return std::nullopt;
      return PreferenceValue(static_cast<std::int64_t>(GetLe(p.data(), 8)));
  }
  return std::nullopt;
}

}  // namespace engine
