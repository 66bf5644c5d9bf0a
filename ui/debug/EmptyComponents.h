// Scene components and a data type that carry no behaviour of their own.
#pragma once

#include "engine/core/Component.h"

namespace airport {

class UIState final : public engine::Component {
  ENGINE_COMPONENT(UIState, "UIState")
};

class InputSystemWarning final : public engine::Component {
  ENGINE_COMPONENT(InputSystemWarning, "InputSystemWarning")
};

class PassengerDebugger final : public engine::Component {
  ENGINE_COMPONENT(PassengerDebugger, "PassengerDebugger")
};

class PassengerDebuggerManager final : public engine::Component {
  ENGINE_COMPONENT(PassengerDebuggerManager, "PassengerDebuggerManager")
};

/// A data asset type with no fields.
struct LeaderboardData {};

}  // namespace airport
