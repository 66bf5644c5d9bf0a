// The kinds of pooled scene objects, by their stored numbers.
#pragma once

#include <cstdint>
#include <string>

namespace airport {

/// Stored as its number in content; the values are fixed.
enum class ObjectName : std::int32_t {
  TicketModel = 0,
  PassengerPoofParticle = 1,
  SlapParticle = 2,
  HandSlap = 3,
  TicketWithData = 4,
  BaggageForStack = 5,
  HamburgerBoxForStack = 6,
  CoffeeBoxForStack = 7,
  HamburgerBoxForInventory = 8,
  CoffeeBoxForInventory = 9,
  HamburgerBoxForScatter = 10,
  CoffeeBoxForScatter = 11,
  BaggageForScatter = 12,
  Coffee = 13,
  StoreItemForStack = 14,
  AlcoholBottleForScatter = 15,
  ChocolateForScatter = 16,
  PerfumeBottleForScatter = 17,
  TshirtForScatter = 18,
  PantsForScatter = 19,
  ShoesForScatter = 20,
  WheelTrail = 21,
  VIPBaggageForStack = 22,
  NormalPassenger = 23,
  VIPPassenger = 24,
  VIPHabibiPassenger = 25,
  LandingPlane = 26,
  EmojiHappy = 27,
  EmojiBored = 28,
  EmojiMad = 29,
  EmojiSleep = 30,
  RagdollPassengerMoneyParticle = 31,
  VacationerPassenger = 32,
};

/// Number of kinds; every value below it is a kind.
inline constexpr std::int32_t kObjectNameCount = 33;

/// The kind's name ("TicketModel"); the number as text for a value that is no kind.
[[nodiscard]] std::string ToString(ObjectName kind);

}  // namespace airport
