// Sequences: the timeline of placed tweens and callbacks, played forward in time order or back.
#include <algorithm>

#include "engine/tween/TweenApply.h"
#include "engine/tween/TweenInternal.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

using namespace detail;  // NOLINT: the flag names

// Drives the items of a timeline from the time last reached to a target time. SeqGotoLocal splits
// a forward move at item starts and ends and passes each piece to SeqStep, which converts it to
// each item's own time; a backward move is a single step that fires nothing. Progress is kept in
// seqTime, and both methods stop as soon as a callback has interrupted the sequence.
Sequence TweenSystem::NewSequence() {
  const std::uint32_t i = Allocate(true);
  TweenHot& h = H(i);
  h.kind = TweenKind::Sequence;
  h.flags |= kIsSequence;
  return Sequence(this, {i, h.generation});
}

void TweenSystem::SeqGotoLocal(std::uint32_t i, double target, bool fire) {
  TweenCold& c = C(i);
  const std::uint64_t gen = Stamp(i);
  // Starts at -1, so an item at time 0 still lies ahead on the first pass and its callback fires.
  double from = c.seqTime;
  if (target + kEps < from) {
    SeqStep(i, from, target, false);
    if (!Interrupted(i, gen)) c.seqTime = target;
    return;
  }
  // Forward: stop at every item boundary so callbacks and completions fire in time order.
  while (true) {
    // Finds the nearest boundary ahead. With items over 0 to 2 and 1 to 3, a move from 0 to 5
    // stops at 1, 2, 3 and 5.
    double b = target;
    for (const SeqItem& item : c.items) {
      if (item.start > from + kEps && item.start < b) b = item.start;
      const double end = item.start + item.span;
      if (end > from + kEps && end < b) b = end;
    }
    SeqStep(i, from, b, fire);
    if (Interrupted(i, gen)) return;
    // A target less than kEps behind counts as forward; the maximum keeps the recorded time from
    // slipping back.
    c.seqTime = std::max(c.seqTime, b);
    from = b;
    if (b >= target) break;
  }
}

void TweenSystem::SeqStep(std::uint32_t i, double from, double to, bool fire) {
  TweenCold& c = C(i);
  const std::uint64_t gen = Stamp(i);
  const std::size_t n = c.items.size();
  if (to >= from) {
    for (std::size_t k = 0; k < n; ++k) {
      SeqItem& item = c.items[k];
      if (item.ref.generation == 0) {
        if (fire && item.callback && item.start > from + kEps * 0.5 && item.start <= to + kEps) {
          Invoke(item.callback);
          if (Interrupted(i, gen)) return;
        }
        continue;
      }
      if (to + kEps < item.start) continue;
      // An item the step has passed is held at its end: start 1, span 2 and to = 5 give 2.
      const double itemTime = std::clamp(to - item.start, 0.0, item.span);
      const TweenHot& nh = *item.hot;
      // The slot no longer belongs to the tween that was placed here, so it must not be driven.
      if (nh.generation != item.ref.generation) continue;
      if ((nh.flags & kComplete) && itemTime >= nh.elapsed) continue;
      if (QuickNested(*item.hot, itemTime)) continue;
      if (!FastForward(item.slot, itemTime, fire)) Goto(item.slot, itemTime, fire);
      if (Interrupted(i, gen)) return;
    }
  } else {
    // Last item first, so that when several items move the same value the earliest one writes last
    // and its start value is what remains.
    for (std::size_t k = n; k-- > 0;) {
      SeqItem& item = c.items[k];
      if (item.ref.generation == 0) continue;
      const TweenHot& nh = *item.hot;
      // An item that has not started has changed nothing, so there is nothing to take back.
      if (nh.generation != item.ref.generation || !(nh.flags & kStarted)) continue;
      const double itemTime = std::clamp(to - item.start, 0.0, item.span);
      if (nh.elapsed <= itemTime) continue;
      if (QuickNested(*item.hot, itemTime)) continue;
      if (!FastForward(item.slot, itemTime, false)) Goto(item.slot, itemTime, false);
      if (Interrupted(i, gen)) return;
    }
  }
}

}  // namespace engine
