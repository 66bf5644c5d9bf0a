// Parsing and playing input scripts on the world's clock through the event system's queue.
#include "engine/ui/InputReplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/json/JsonValue.h"
#include "engine/ui/Joystick.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",      "Escape",     "Space",      "Return",      "Backspace", "Tab",    "UpArrow", "DownArrow",
    "LeftArrow", "RightArrow", "KeypadPlus", "KeypadMinus", "A",         "B",      "C",       "D",
    "E",         "F",          "G",          "H",           "I",         "J",      "K",       "L",
    "M",         "N",          "O",          "P",           "Q",         "R",      "S",       "T",
    "U",         "V",          "W",          "X",           "Y",         "Z",      "Alpha0",  "Alpha1",
    "Alpha2",    "Alpha3",     "Alpha4",     "Alpha5",      "Alpha6",    "Alpha7", "Alpha8",  "Alpha9",
};
// A missing name would leave the last slot of the array empty, which this catches at compile time.
// It cannot see two swapped names, so the order has to be kept by hand.
static_assert(kKeyNames.back() == "Alpha9", "one name per key, in the enumeration's order");

// `out` is written only after both numbers have passed, so a failed read leaves it as it was.
bool ReadVector(const JsonValue& v, Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  const double x = v[0].get<double>(), y = v[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// Reads one entry; an empty text when it is good, else what is wrong with it.
std::string ReadEntry(const JsonValue& e, InputScriptEntry& out) {
  if (!e.is_object()) return "expected an object";
  const JsonValue* at = JsonMember(e, "at");
  if (!at || !at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0)
    return "\"at\" must be a number of seconds from 0";
  out.at = at->get<double>();
  if (const JsonValue* id = JsonMember(e, "id")) {
    // The integer test comes before the range test, so 1.5 is refused rather than cut to 1.
    // Without an "id" the entry keeps its default pointer.
    if (!id->is_number_integer() || id->get<std::int64_t>() < 0 || id->get<std::int64_t>() > 31)
      return "\"id\" must be a pointer number 0..31";
    out.pointerId = static_cast<int>(id->get<std::int64_t>());
  }
  // Counts the kinds named by the entry. Each block below overwrites out.kind, so an entry with
  // both "pointer" and "key" would end up as a key; the count of 2 gets it refused at the end, as
  // does 0.
  int kinds = 0;
  if (const JsonValue* p = JsonMember(e, "pointer")) {
    ++kinds;
    out.kind = InputScriptEntry::Kind::Pointer;
    const std::string phase = p->is_string() ? p->get<std::string>() : std::string();
    if (phase == "down") {
      out.phase = PointerPhase::Down;
    } else if (phase == "move") {
      out.phase = PointerPhase::Move;
    } else if (phase == "up") {
      out.phase = PointerPhase::Up;
    } else {
      return "\"pointer\" must be \"down\", \"move\" or \"up\"";
    }
    const JsonValue* pos = JsonMember(e, "position");
    if (!pos || !ReadVector(*pos, out.position)) return "\"position\" must be [x, y]";
  }
  if (const JsonValue* d = JsonMember(e, "drag")) {
    ++kinds;
    out.kind = InputScriptEntry::Kind::Drag;
    if (!ReadVector(*d, out.position)) return "\"drag\" must be the end point [x, y]";
    const JsonValue* s = JsonMember(e, "seconds");
    if (!s || !s->is_number() || !std::isfinite(s->get<double>()) || s->get<double>() < 0)
      return "a drag needs \"seconds\" from 0";
    out.seconds = s->get<double>();
  }
  if (const JsonValue* k = JsonMember(e, "key")) {
    ++kinds;
    out.kind = InputScriptEntry::Kind::Key;
    // An unknown name and a value that is not text both become Key::None, so one check covers
    // them.
    out.key = k->is_string() ? KeyFromName(k->get<std::string>()) : Key::None;
    if (out.key == Key::None) return "\"key\" must name a key";
    if (const JsonValue* down = JsonMember(e, "down")) {
      if (!down->is_boolean()) return "\"down\" must be true or false";
      out.down = down->get<bool>();
    }
  }
  if (const JsonValue* j = JsonMember(e, "joystick")) {
    ++kinds;
    out.kind = InputScriptEntry::Kind::Joystick;
    // An explicit null is a valid entry: it leaves out.direction at its default, and Feed passes
    // that on to the stick.
    if (!j->is_null()) {
      Vector2 d;
      if (!ReadVector(*j, d)) return "\"joystick\" must be a direction [x, y] or null";
      out.direction = d;
    }
  }
  if (kinds != 1) return "needs exactly one of \"pointer\", \"drag\", \"key\" and \"joystick\"";
  return {};
}

}  // namespace

Key KeyFromName(std::string_view name) {
  // Starts at 1 so that the text "None" is treated like an unknown name. The index is the key's
  // value, which is why the table must follow the enumeration.
  for (std::size_t i = 1; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

// All or nothing: the first bad entry ends the parse, and `problem` names it by its index from 0.
// On success `problem` is not touched.
std::optional<InputScript> ParseInputScript(std::string_view json, std::string& problem) {
  std::string why;
  const std::optional<JsonValue> doc = ParseJson(json, {}, &why);
  if (!doc) {
    problem = "input script: malformed JSON: " + why;
    return std::nullopt;
  }
  const JsonValue* entries = JsonMember(*doc, "entries");
  if (!entries || !entries->is_array()) {
    problem = "input script: expected an object with an \"entries\" list";
    return std::nullopt;
  }
  InputScript script;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    InputScriptEntry entry;
    if (std::string bad = ReadEntry((*entries)[i], entry); !bad.empty()) {
      problem = "input script: entry " + std::to_string(i) + ": " + bad;
      return std::nullopt;
    }
    script.entries.push_back(entry);
  }
  // Feed walks the list with a single cursor and stops at the first entry that is not due, so
  // times must ascend. The sort is stable because a down and an up both at 1.0 must stay in the
  // order written.
  std::stable_sort(script.entries.begin(), script.entries.end(),
                   [](const InputScriptEntry& a, const InputScriptEntry& b) { return a.at < b.at; });
  return script;
}

// The event system owns the replay, and a new one takes the place of any before it. Entry times
// count from this call, since the constructor records the clock.
void InputReplay::Play(World& world, InputScript script) {
  EventSystem::Of(world).SetReplay(std::make_unique<InputReplay>(world, std::move(script)));
}

// Having no replay counts as finished, so a caller waiting for the end is not held up when none
// was ever started or it was removed.
bool InputReplay::Finished(World& world) {
  const InputReplay* replay = EventSystem::Of(world).Replay();
  return replay == nullptr || replay->Done();
}

InputReplay::InputReplay(World& world, InputScript script)
    : world_(world), script_(std::move(script)), startTime_(world.Time().unscaledTime) {}

double InputReplay::Now() const { return world_.Time().unscaledTime - startTime_; }

// Runs at the start of the input phase and stamps what it queues with the current frame, so it is
// due in that same phase; QueuePointer would aim at the next frame.
void InputReplay::Feed(EventSystem& events) {
  const double now = Now();
  const std::uint64_t frame = world_.Time().frameCount;
  auto queuePointer = [&](PointerPhase phase, Vector2 p, int id) {
    EventSystem::Scheduled s;
    s.frame = frame;
    s.pointer = PointerInput{phase, p, id};
    events.scheduled_.push_back(s);
    // Recorded here because the queue is filled directly. A drag entry following a down at (10,
    // 20) in the same frame finds its start here, before that down has been delivered.
    events.lastQueued_[id] = p;
  };
  // Drags in progress move first: their pointer was pressed by an earlier entry.
  for (auto it = drags_.begin(); it != drags_.end();) {
    // A drag begun at 2.0 for 0.5 seconds is halfway at 2.25. The cap makes a late frame end on
    // the target instead of past it, and a zero duration jumps there without dividing by zero.
    const double t = it->seconds > 0 ? std::min(1.0, (now - it->start) / it->seconds) : 1.0;
    queuePointer(PointerPhase::Move, Vector2::Lerp(it->from, it->to, static_cast<float>(t)), it->pointerId);
    // A finished drag only stops moving; the pointer stays down until the script lifts it. With a
    // drag due to end at 1.5, an up at 1.5 and a frame at 1.6, the last move is queued before the
    // up.
    it = t >= 1.0 ? drags_.erase(it) : it + 1;
  }
  // One slow frame may play several entries: at 1.03 those for 1.00 and 1.02 both go out, in
  // order. The small tolerance keeps rounding in the clock from delaying an entry by a frame.
  for (; next_ < script_.entries.size() && script_.entries[next_].at <= now + 1e-9; ++next_) {
    const InputScriptEntry& e = script_.entries[next_];
    switch (e.kind) {
      case InputScriptEntry::Kind::Pointer: queuePointer(e.phase, e.position, e.pointerId); break;
      case InputScriptEntry::Kind::Drag: {
        auto last = events.lastQueued_.find(e.pointerId);
        // The last queued position is preferred because the delivered one may lag behind it; the
        // latter serves only for a pointer with nothing queued yet.
        const Vector2 from = last != events.lastQueued_.end() ? last->second : events.PointerPosition(e.pointerId);
        // The first move comes with the next frame, so the whole drag takes `seconds`.
        drags_.push_back(ActiveDrag{e.pointerId, from, e.position, script_.entries[next_].at, e.seconds});
        break;
      }
      case InputScriptEntry::Kind::Key: {
        EventSystem::Scheduled s;
        s.frame = frame;
        s.isKey = true;
        s.key = e.key;
        s.keyDown = e.down;
        events.scheduled_.push_back(s);
        break;
      }
      case InputScriptEntry::Kind::Joystick:
        // The stick is set at once, not queued, so it changes before pointer and key entries from
        // this same call are delivered. When there is none, the entry is skipped with a warning
        // and the script goes on.
        if (Joystick* stick = world_.FindObjectOfType<Joystick>()) {
          stick->SetDirectionOverride(e.direction);
        } else {
          world_.GetLog().Warning("Input replay: no joystick for the entry at " + std::to_string(e.at) + " s");
        }
        break;
    }
  }
}

}  // namespace engine
