// A scripted thumb for headless play: it steers the player only through touches on the screen
// (press, drag the joystick, lift), along the walkable grid, toward goals it chooses from the level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {
class World;
}

namespace airport {
class BuildingContainer;
class BuildingControllerBase;
class PlayerController;
class ZoneChangeTrigger;
}  // namespace airport

namespace airport_app {

/// What a goal asks of the player. The chooser takes the first kind, in its order, that has a
/// goal in the level now; a new kind is one more entry in GoalKind, one finder and one arrival rule.
enum class GoalKind : std::uint8_t {
  Buy,      ///< stand in the buy zone of the next link of the passengers' chain (saving for it), else
            ///< of the cheapest building the balance can pay
  Collect,  ///< walk over the fullest ticket pile
  Serve,    ///< work the opened building with the longest queue from its work spot
  Staff,    ///< stand on a staff zone and hire the role's first member through its popup's calls
  Carry,    ///< take the supply truck's boxes to the restaurant stock, or warehouse goods to a shelf
  Pilot,    ///< stand on a full gate's pilot door until the plane goes
  Travel,   ///< stand on the revealed travel pad until the next airport is in play
  Wake,     ///< walk into a member of staff asleep at its post
};
inline constexpr std::size_t kGoalKinds = 8;
[[nodiscard]] const char* GoalKindName(GoalKind kind);

struct Goal {
  GoalKind kind = GoalKind::Serve;
  engine::Vector3 target;
  /// Walked to first when set: a pile is collected by walking onto it, so a player already at its
  /// edge steps off first.
  std::optional<engine::Vector3> via;
  /// The object the goal is about (a building, a pile); the goal ends when it is gone.
  engine::Handle<engine::GameObject> object;
  std::string name;
  /// Carry: where the load goes once it is picked up (the stock zone or the shelf's restock zone).
  std::optional<engine::Vector3> deliverTo;
  engine::Handle<engine::GameObject> deliverObject;
};

/// One progress line's figures.
struct AutoplayProgress {
  double seconds = 0;        ///< simulated (scaled) time
  std::int64_t balance = 0;  ///< tickets
  int buildingsOpened = 0;   ///< opened buildings of the level in play
  int passengersServed = 0;  ///< passengers served by the stage buildings since the start
  std::int32_t playerLevel = 0;
  std::string airport;  ///< the airport in play ("Zone1" ..), empty before the first level
};
[[nodiscard]] std::string Describe(const AutoplayProgress& p);

/// Settings; adjust the defaults.
struct ScriptedPlayerDef {
  double reportEvery = 60;     ///< seconds of simulated time between progress lines
  double serveFor = 12;        ///< seconds spent working a building before choosing again
  double giveUpAfter = 25;     ///< seconds a goal may take before it is dropped
  double rethinkEvery = 0.5;   ///< seconds between path searches while walking
  float arriveWithin = 0.35f;  ///< distance at which a walk has arrived
  /// A pile is worth the walk from this many pieces (always, when nothing else is to do).
  int pileWorthPieces = 6;
  /// Once the travel pad shows, nothing more is bought and the player travels with at least this
  /// balance (enough for the next airport's first check-in, waiting area and security).
  std::int64_t travelReserve = 150;
  /// Each progress line (without a newline).
  std::function<void(const std::string&)> onLine;
  /// When set, a line per goal chosen and ended (for teaching the player more).
  std::function<void(const std::string&)> onTrace;
};

/// Drives the player of the running world's level. Tick between frames (the program's per-frame
/// hook, or a test's loop): it looks at the level, keeps or replaces its goal, and queues the touch
/// for the next frame. It never moves the player or pays by itself.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(engine::World& world, ScriptedPlayerDef def = {});
  ~ScriptedPlayer();
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  void Tick();
  /// Seconds of simulated time spent in each airport, in the order they were played (the one in
  /// play up to now).
  [[nodiscard]] std::vector<std::pair<std::string, double>> AirportTimes() const;
  [[nodiscard]] AutoplayProgress Progress() const;
  /// The summary: the start and end figures and how many goals of each kind were reached.
  [[nodiscard]] std::string Summary() const;
  [[nodiscard]] const Goal* CurrentGoal() const { return _hasGoal ? &_goal : nullptr; }
  [[nodiscard]] int Reached(GoalKind kind) const { return _reached[static_cast<std::size_t>(kind)]; }

 private:
  enum class Phase : std::uint8_t { Walking, Holding };

  [[nodiscard]] bool ChooseGoal();
  /// The building to buy next; `saving` while the balance does not pay it yet (nothing else is
  /// bought meanwhile).
  struct BuyChoice {
    const airport::BuildingContainer* container = nullptr;
    bool saving = false;
  };
  [[nodiscard]] BuyChoice ChooseBuy() const;
  [[nodiscard]] bool FindBuy(Goal& goal, const BuyChoice& choice) const;
  [[nodiscard]] bool FindWake(Goal& goal) const;
  [[nodiscard]] bool FindCollect(Goal& goal, int minimumPieces) const;
  [[nodiscard]] bool FindServe(Goal& goal) const;
  [[nodiscard]] bool FindStaff(Goal& goal) const;
  /// The buildings opened of those the travel pad counts, and how many it counts.
  [[nodiscard]] std::pair<int, int> PadShare() const;
  /// When the thumb last worked `b` (-1: never).
  [[nodiscard]] double LastServed(const airport::BuildingControllerBase& b) const;
  [[nodiscard]] bool FindCarry(Goal& goal) const;
  [[nodiscard]] bool FindPilot(Goal& goal) const;
  [[nodiscard]] bool FindTravel(Goal& goal) const;
  /// The level's travel pad when it shows and the departure has not begun; null otherwise.
  [[nodiscard]] const airport::ZoneChangeTrigger* OpenPad() const;
  /// Notes an airport change: closes the last airport's time and announces the new one.
  void FollowAirport(double now);
  /// The line on arriving in an airport, once its level has settled.
  void Announce();
  /// Carry: the player carries the goal's load now.
  [[nodiscard]] bool CarriesLoad() const;
  /// Staff: hires through the zone's popup once it shows; true when it showed.
  bool UseStaffPopup();
  /// A walkable point beside `pile`, far enough to walk onto the pile from.
  [[nodiscard]] std::optional<engine::Vector3> StepOffPoint(engine::Vector3 pile) const;
  /// True while the goal still stands (its object there, its work not done).
  [[nodiscard]] bool GoalStands() const;
  [[nodiscard]] bool Dropped(const engine::GameObject& go) const;
  void Walk();
  void Hold();
  void EndGoal(bool reached);
  void Trace(const std::string& text) const;
  void Steer(engine::Vector3 worldDirection);
  void Lift();
  /// A point of the screen where a press reaches the touch area (no button or offer over it).
  [[nodiscard]] engine::Vector2 FreePressPoint() const;
  [[nodiscard]] engine::Vector3 PlayerPosition() const;
  /// The level's player (null between airports). A search walks the whole world, so the player
  /// found serves while it is there and active: a level holds one, and an airport's level is
  /// gone before the next one is made.
  [[nodiscard]] airport::PlayerController* Player() const;

  engine::World& _world;
  ScriptedPlayerDef _def;
  Goal _goal;
  bool _hasGoal = false;
  bool _started = false;
  Phase _phase = Phase::Walking;
  double _goalStarted = 0;
  double _holdStarted = 0;
  double _lastPath = -1;
  double _nextReport = 0;
  std::vector<engine::Vector3> _path;
  bool _pressed = false;
  engine::Vector2 _pressPoint;
  engine::Vector3 _lastPosition;
  double _lastMoved = 0;
  std::int32_t _paidAtHold = 0;
  std::vector<std::pair<engine::Handle<engine::GameObject>, double>> _dropped;
  int _served = 0;
  std::vector<std::pair<engine::Handle<engine::GameObject>, double>> _servedAt;
  std::array<int, kGoalKinds> _reached{};
  /// Each airport played: its name and the simulated time it came into play.
  std::vector<std::pair<std::string, double>> _airports;
  bool _announced = false;
  bool _picked = false;   ///< Carry: the load was picked up
  bool _retried = false;  ///< Wake: walked out of reach and in again
  double _nextWakeLook = 0;
  double _nextChoice = 0;               ///< after a look that found nothing to do, the next look
  std::pair<int, int> _departureShare;  ///< PadShare when the last departure began
  AutoplayProgress _start;
  engine::ScopedConnection _servedConnection;
  mutable engine::Handle<airport::PlayerController> _player;
};

}  // namespace airport_app
