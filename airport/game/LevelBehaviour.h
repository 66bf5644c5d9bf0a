// The root of every airport level: its start work (level signals, no-internet check, airport report) and its dispose.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// One per level, on the level's root object. The level in play is `InGameController::CurrentLevel`.
class LevelBehaviour final : public SingletonBehaviour<LevelBehaviour> {
  ENGINE_COMPONENT(LevelBehaviour, "LevelBehaviour")

 public:
  /// Raised first thing in each level initialisation (at start and at each airport change).
  static inline engine::Event<> Started;
  /// (success) Raised by Complete after its delay.
  static inline engine::Event<bool> Completed;
  /// Drops every subscriber of the static events (a new run in the same process).
  static void ResetStatics();

  /// Logged once by the no-internet check, with "True" or "False".
  static constexpr const char* kConnectionLog = "Has internet connection {0} ";

  /// The level's start work, in this order: Started; the confetti camera off; `onInitialized`
  /// (when given, synchronously); the no-internet check scheduled 2 s of real time later; the
  /// "ChangedZone" reports once per airport id in the life of the installation.
  void Initialize(std::function<void()> onInitialized = {});
  /// Every pooled object back to its pool.
  void Dispose();
  /// The end-of-level loop: on success the confetti; `LevelCompleted`; `Completed(isSuccess)`
  /// after `delayTime` seconds of real time. Only level content may start it.
  void Complete(bool isSuccess, float delayTime);
  /// Logs the connectivity and, when play without internet is switched off remotely, more than 4
  /// buildings are open and there is no connection, puts "NoInternetPopUp" at the front of the
  /// popup queue.
  void NoInternetCheck();

  [[nodiscard]] std::int32_t PlanePassengerQuota() const { return _planePassengerQuota; }
  void SetPlanePaseengerQuota(std::int32_t quota) { _planePassengerQuota = quota; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::int32_t _planePassengerQuota = 0;
  bool LevelCompleted = false;

 protected:
  void OnAwake() override {}

 private:
  void ReportZoneChangeOnce();

  ENGINE_STATIC_RESET(LevelBehaviour, ResetStatics);
};

}  // namespace airport
