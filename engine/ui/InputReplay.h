// Input replay for tests and tools: a JSON script of timed pointer, key and joystick entries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Key.h"

namespace engine {

/// One timed entry of an input script.
struct InputScriptEntry {
  enum class Kind { Pointer, Drag, Key, Joystick };
  double at = 0;  ///< real seconds from the start of the replay
  Kind kind = Kind::Pointer;
  PointerPhase phase = PointerPhase::Down;  ///< Pointer
  Vector2 position;                         ///< Pointer: where; Drag: where the pointer ends
  int pointerId = 0;                        ///< Pointer, Drag
  double seconds = 0;                       ///< Drag: how long the move takes
  Key key = Key::None;                      ///< Key
  bool down = true;                         ///< Key: pressed or let go
  std::optional<Vector2> direction;         ///< Joystick: the direction set; none hands back to the finger
};

/// A parsed script; entries in time order (equal times keep their order in the file).
///
/// Format: {"entries": [ ... ]}, each entry one of
///   {"at": 0.0, "pointer": "down" | "move" | "up", "position": [x, y], "id": 0}
///   {"at": 0.1, "drag": [x, y], "seconds": 1.0, "id": 0}   moves the pressed pointer there, evenly
///                                                            over the time, one move per frame
///   {"at": 2.0, "key": "Escape", "down": true}
///   {"at": 3.0, "joystick": [1, 0]}   or   {"at": 4.0, "joystick": null}
/// "id" defaults to 0 and "down" to true. Positions are screen pixels from the bottom-left corner.
struct InputScript {
  std::vector<InputScriptEntry> entries;
};

/// Parses a script; none (with `problem` naming the entry and what is wrong) when it is malformed.
[[nodiscard]] std::optional<InputScript> ParseInputScript(std::string_view json, std::string& problem);

/// Plays a script through the world's event system: each frame's input phase first queues what is
/// due by then (entry time <= real seconds since Play), then delivers it with the rest of the queue.
/// Joystick entries set the direction override of the first joystick in the loaded scenes.
class InputReplay {
 public:
  /// Starts `script` from the world's current real time, replacing a replay in progress.
  static void Play(World& world, InputScript script);
  /// True when no replay runs, or every entry of the running one is done.
  [[nodiscard]] static bool Finished(World& world);

  InputReplay(World& world, InputScript script);
  /// Queues what is due now on `events`; called by the event system.
  void Feed(EventSystem& events);
  [[nodiscard]] bool Done() const { return next_ >= script_.entries.size() && drags_.empty(); }

 private:
  struct ActiveDrag {
    int pointerId = 0;
    Vector2 from, to;
    double start = 0, seconds = 0;
  };
  [[nodiscard]] double Now() const;

  World& world_;
  InputScript script_;
  double startTime_ = 0;
  std::size_t next_ = 0;
  std::vector<ActiveDrag> drags_;
};

/// The key named as in the Key enumeration ("Escape", "Space", "A", "Alpha1"); None when unknown.
[[nodiscard]] Key KeyFromName(std::string_view name);

}  // namespace engine
