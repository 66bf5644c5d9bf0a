// How the plane of the flight is steered.
#pragma once

namespace airport {

/// `Manual`: by the joystick; `Auto`: toward the arrow's target.
enum class FlightMode : int { Manual = 0, Auto = 1 };

}  // namespace airport
