// A passenger as it was when taken: it reads as gone once the passenger went back to the pool.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"

namespace airport {

class PassengerController;

/// Remembers a passenger and the pool life it was in when taken. It is still the same passenger
/// while it is alive, in that life and active in the hierarchy; destroyed, returned to the pool
/// (inactive) or handed out again (a new life), it reads as gone.
class TakenPassenger {
 public:
  TakenPassenger() = default;
  explicit TakenPassenger(PassengerController* passenger);

  /// The passenger while it is still the one taken; null otherwise.
  [[nodiscard]] PassengerController* Get() const;
  /// The passenger while it is alive and in the same pool life, active or not: one returned to the
  /// pool and not yet handed out again still counts.
  [[nodiscard]] PassengerController* GetInSameLife() const;
  /// The object taken, in whatever life; null once destroyed.
  [[nodiscard]] PassengerController* GetInAnyLife() const;

  /// The same object taken in the same pool life.
  friend bool operator==(const TakenPassenger& a, const TakenPassenger& b);

 private:
  engine::Handle<PassengerController> _passenger;
  std::uint32_t _life = 0;
};

}  // namespace airport
