// Saved records of every airport (built share per stage, offline income, next airport reached)
// and the fixed tables of airport and stage ids.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "airport/stages/StageType.h"
#include "engine/core/Component.h"
#include "playerdata/records/AirportMetadata.h"
#include "playerdata/records/AirportPassiveRewardData.h"

namespace airport {

/// Buildings of one stage of the loaded level: those in use (free buildings not counted) and, of
/// those, the activated ones.
struct StageBuildingCount {
  std::int32_t total = 0;
  std::int32_t opened = 0;
};

/// A scene component of the level; at its start it makes sure every airport has its records.
/// Records are replaced, never edited: an update removes the old record and appends the new one.
class AirportDataRecorder final : public engine::Component {
  ENGINE_COMPONENT(AirportDataRecorder, "AirportDataRecorder")

 public:
  struct StageEntry {
    std::string_view id;
    StageType stage;
  };
  struct AirportEntry {
    std::string_view id;
    std::string_view code;
  };
  /// Stage ids in table order.
  static constexpr std::array<StageEntry, 3> _stageMap{{
      {"86df901c-32c9-481a-9b24-7b2334f58ff9", StageType::CheckIn},
      {"3c7f56b0-7323-45d7-bbc3-acdb14139d5b", StageType::Security},
      {"cbe99c83-982e-43b1-8c6d-48f4c849c06d", StageType::LandingGate},
  }};
  /// Airport ids and codes in table order; the first row is the first airport. The fourth id is
  /// 37 characters long (a trailing "i"): saves hold it so, and the level must carry it so.
  static constexpr std::array<AirportEntry, 4> _airportMap{{
      {"d4c7b1bd-9373-497b-a693-5b873451b1aa", "XX"},
      {"2a7b5655-8b46-4b2d-a8d3-baa158a26df6", "YY"},
      {"34b80456-ee1a-4a07-a2ca-0752f6c15b5e", "ZZ"},
      {"ed385535-eb79-4ea0-8c11-96cf2e94c7ffi", "WW"},
  }};
  /// The id of the airport with `code` ("XX"); empty when none has it.
  [[nodiscard]] static std::string_view AirportIdOfCode(std::string_view code);

  /// Creates the missing records of every airport and recounts the loaded airport's stages.
  void InitData();
  /// Recounts one stage of the loaded level under `airportMapID` (nothing for StageType.None).
  static void UpdateAirportData(const std::string& airportMapID, StageType stageType);
  /// The same with the count given.
  static void UpdateAirportData(const std::string& airportMapID, StageType stageType, StageBuildingCount count);
  /// Replaces the first record with the same airport id by `newData`.
  static void UpdateAirportData(const AirportMetadata& newData);
  /// Stores a new collected flag and last tick for `rewardData.AirportId` (a warning and nothing
  /// stored when the airport has no record); `rewardData` becomes the new record either way.
  static void UpdateAirportPassiveRewardData(AirportPassiveRewardData& rewardData, bool isTicketCollected,
                                             std::int64_t lastTick, const std::function<void()>& callBack = {});
  /// The buildings of a stage in the loaded level: those of the pipeline's first manager of the
  /// stage (none without a pipeline or such a manager).
  [[nodiscard]] static StageBuildingCount CountStageBuildings(StageType stageType);

  void Start() override;
};

}  // namespace airport
