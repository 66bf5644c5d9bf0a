/*
 * Turns a pooled kind into readable text for log and content-check lines, using its stored number
 * as an index into a fixed table of names.
 */
#include "foundation/pool/ObjectName.h"

#include <array>
#include <string_view>

namespace airport {
namespace {
// Entry n names the kind stored as n, so the order must follow the enum. Too many entries would
// not compile, while too few would leave empty names at the end.
constexpr std::array<std::string_view, kObjectNameCount> kNames = {
    "TicketModel",
    "PassengerPoofParticle",
    "SlapParticle",
    "HandSlap",
    "TicketWithData",
    "BaggageForStack",
    "HamburgerBoxForStack",
    "CoffeeBoxForStack",
    "HamburgerBoxForInventory",
    "CoffeeBoxForInventory",
    "HamburgerBoxForScatter",
    "CoffeeBoxForScatter",
    "BaggageForScatter",
    "Coffee",
    "StoreItemForStack",
    "AlcoholBottleForScatter",
    "ChocolateForScatter",
    "PerfumeBottleForScatter",
    "TshirtForScatter",
    "PantsForScatter",
    "ShoesForScatter",
    "WheelTrail",
    "VIPBaggageForStack",
    "NormalPassenger",
    "VIPPassenger",
    "VIPHabibiPassenger",
    "LandingPlane",
    "EmojiHappy",
    "EmojiBored",
    "EmojiMad",
    "EmojiSleep",
    "RagdollPassengerMoneyParticle",
    "VacationerPassenger",
};
}  // namespace

std::string ToString(ObjectName kind) {
  const auto n = static_cast<std::int32_t>(kind);
  // Tested before the cast to an unsigned index, where -1 would become a huge number. So 33 gives
  // "33" and 0 gives "TicketModel".
  if (n < 0 || n >= kObjectNameCount) return std::to_string(n);
  return std::string(kNames[static_cast<std::size_t>(n)]);
}

}  // namespace airport
