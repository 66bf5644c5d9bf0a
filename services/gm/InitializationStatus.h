// States of the game-management handshake and of the server-clock fetch.
#pragma once

#include <cstdint>
#include <string_view>

namespace airport {

/// The handshake's state; Initialized is final for the run.
enum class InitializationStatus : std::int32_t {
  // Not an end state: QorGm sets it after scheduling the next attempt.
  Failed = -1,
  NotStarted = 0,
  Initializing = 1,
  // Set when a request is prepared after an earlier attempt failed.
  RetryingToSolveConnectionProblems = 2,
  WaitingToConnectInternet = 3,
  // The numbers are not contiguous: 4 belongs to no state.
  Initialized = 5,
};

/// The server clock's state.
enum class ServerTimeStatus : std::int32_t {
  // A later fetch may start again from here.
  Failed = -1,
  NotStarted = 0,
  Initializing = 1,
  // Has the same number as the handshake's final state, but a forced fetch can leave it again.
  Initialized = 5,
};

[[nodiscard]] constexpr std::string_view ToString(InitializationStatus s) {
  switch (s) {
    case InitializationStatus::Failed: return "Failed";
    case InitializationStatus::NotStarted: return "NotStarted";
    case InitializationStatus::Initializing: return "Initializing";
    case InitializationStatus::RetryingToSolveConnectionProblems: return "RetryingToSolveConnectionProblems";
    case InitializationStatus::WaitingToConnectInternet: return "WaitingToConnectInternet";
    case InitializationStatus::Initialized: return "Initialized";
  }
  // Reached by a number without an enumerator, such as 4.
  return "Unknown";
}

[[nodiscard]] constexpr std::string_view ToString(ServerTimeStatus s) {
  switch (s) {
    case ServerTimeStatus::Failed: return "Failed";
    case ServerTimeStatus::NotStarted: return "NotStarted";
    case ServerTimeStatus::Initializing: return "Initializing";
    case ServerTimeStatus::Initialized: return "Initialized";
  }
  // Here 2, 3 and 4 are such numbers too.
  return "Unknown";
}

}  // namespace airport
