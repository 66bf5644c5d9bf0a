// A passenger mission: passengers served or seated, staff woken, at the record's stage.
#pragma once

#include <memory>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "progression/missions/MissionBase.h"

namespace airport {

/// Counts by the record's stage: CheckIn, Gate, Security: passengers handed on by a building of the
/// record's type; Coffee, Burger, FreeShop, ClothingStore: customers served there by a building of
/// the record's type; AirPlaneMiniGame, BusMiniGame: seating-game passengers seated at that stage;
/// ShuttleMiniGame: VIPs boarding a shuttle; WakeUpEmployee: tired staff woken; Pilot and None
/// count nothing (such a mission never progresses).
class MissionPassenger final : public MissionBase {
  ENGINE_COMPONENT(MissionPassenger, "MissionPassenger")

 public:
  MissionPassenger() : MissionBase(MissionBaseType::Passenger) {}
  MissionPassenger(const MissionPassenger& other) = default;

  /// Subscribes to the signal the record's stage counts (chosen here, not when enabled), and for
  /// the plane and bus seating games points the camera.
  void SetMission(std::shared_ptr<MissionData> record) override;
  void VisitFields(engine::FieldVisitor& v) override;

  void CameraPan() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Handle<engine::GameObject> _ragdollBusTransform;

 private:
  void Subscribe(bool on);
  bool subscribed_ = false;
};

}  // namespace airport
