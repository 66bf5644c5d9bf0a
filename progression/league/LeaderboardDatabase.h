// Names and flags for the league table's rows.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace airport {

class CountryFlagsContainer;

/// The player's row reads "YOU" with the flag of "row"; the others a built-in first name and a
/// country's flag, each drawn uniformly with the world's random stream.
class LeaderboardDatabase final : public engine::Component {
  ENGINE_COMPONENT(LeaderboardDatabase, "LeaderboardDatabase")

 public:
  static constexpr std::array<const char*, 20> names = {
      "Luke",   "Marianna", "Wilson",  "Annabel", "Marshall", "Dawson", "Anderson", "Jake",    "Ainsley", "Jacqueline",
      "Pierre", "Princess", "Ireland", "Sam",     "Maximo",   "David",  "Hannah",   "Kristin", "Lia",     "Christine"};

  [[nodiscard]] std::string GetName(bool isPlayer) const;
  /// The flag's sprite name; empty without a flags container.
  [[nodiscard]] std::string GetFlag(bool isPlayer) const;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<CountryFlagsContainer> _countryFlagsContainer;
  std::string _playerCountryCode;
};

}  // namespace airport
