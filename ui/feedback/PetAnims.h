// The stray pet's animator states and eye expressions, by their animator state names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace airport {

// Turns the pet's animation and eye states into the text names an animator plays, by using each
// enumerator's number as an index into a name table. Each enum runs from 0 without gaps and its
// table repeats the enumerators in the same order. An enumerator that is added, removed or moved
// therefore needs the same edit in its table and in the table's length.
enum class PetAnims : std::int32_t {
  Attack = 0,
  Bounce = 1,
  Clicked = 2,
  Death = 3,
  Eat = 4,
  Fear = 5,
  Fly = 6,
  Hit = 7,
  Idle_A = 8,
  Idle_B = 9,
  Idle_C = 10,
  Jump = 11,
  Roll = 12,
  Run = 13,
  Sit = 14,
  Spin = 15,
  Swim = 16,
  Walk = 17,
};

enum class PetExpressions : std::int32_t {
  Eyes_Annoyed = 0,
  Eyes_Blink = 1,
  Eyes_Cry = 2,
  Eyes_Dead = 3,
  Eyes_Excited = 4,
  Eyes_Happy = 5,
  Eyes_LookDown = 6,
  Eyes_LookIn = 7,
  Eyes_LookOut = 8,
  Eyes_LookUp = 9,
  Eyes_Rabid = 10,
  Eyes_Sad = 11,
  Eyes_Shrink = 12,
  Eyes_Sleep = 13,
  Eyes_Spin = 14,
  Eyes_Squint = 15,
  Eyes_Trauma = 16,
  Sweat_L = 17,
  Sweat_R = 18,
  Teardrop_L = 19,
  Teardrop_R = 20,
};

/// The state name of `anim`; empty for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view ToString(PetAnims anim) {
  // The position is the value: Idle_A is 8, so "Idle_A" is the ninth entry. A list shorter than
  // the stated length still compiles and leaves empty names at the end.
  constexpr std::array<std::string_view, 18> kNames{"Attack", "Bounce", "Clicked", "Death",  "Eat",    "Fear",
                                                    "Fly",    "Hit",    "Idle_A",  "Idle_B", "Idle_C", "Jump",
                                                    "Roll",   "Run",    "Sit",     "Spin",   "Swim",   "Walk"};
  // A negative value becomes a huge unsigned one here, so the single upper check rejects both
  // ends.
  const auto i = static_cast<std::size_t>(anim);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

// Same lookup for the eye states: Eyes_Sleep (13) gives the fourteenth name, and 21 gives an empty
// one.
[[nodiscard]] constexpr std::string_view ToString(PetExpressions expression) {
  constexpr std::array<std::string_view, 21> kNames{
      "Eyes_Annoyed", "Eyes_Blink",   "Eyes_Cry",    "Eyes_Dead",  "Eyes_Excited", "Eyes_Happy",  "Eyes_LookDown",
      "Eyes_LookIn",  "Eyes_LookOut", "Eyes_LookUp", "Eyes_Rabid", "Eyes_Sad",     "Eyes_Shrink", "Eyes_Sleep",
      "Eyes_Spin",    "Eyes_Squint",  "Eyes_Trauma", "Sweat_L",    "Sweat_R",      "Teardrop_L",  "Teardrop_R"};
  const auto i = static_cast<std::size_t>(expression);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace airport
