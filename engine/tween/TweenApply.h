// Internal to engine/tween: slot access and applying a tween's value at a point of its cycle,
// inline for the passes of tweens and of sequences.
#pragma once

#include <cmath>

#include "engine/tween/EaseCurves.h"
#include "engine/tween/TweenInternal.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

inline detail::TweenHot& TweenSystem::H(std::uint32_t i) const {
  return hotChunks_[i >> detail::kTweenChunkBits][i & (detail::kTweenChunkSize - 1)];
}
inline detail::TweenCold& TweenSystem::C(std::uint32_t i) const {
  return coldChunks_[i >> detail::kTweenChunkBits][i & (detail::kTweenChunkSize - 1)];
}

inline std::uint64_t TweenSystem::Stamp(std::uint32_t i) const {
  const detail::TweenHot& h = H(i);
  return (static_cast<std::uint64_t>(h.generation) << 32) | h.epoch;
}

// The commonest updates without the general switch (kPlainVector: moves and scales, neither
// snapped nor incremental): the same values as ApplyAt.
[[gnu::always_inline]] inline bool TweenSystem::QuickApply(detail::TweenHot& h, double frac) {
  using namespace detail;  // NOLINT: the flag names
  if (!(h.flags & kPlainVector)) return false;
  const bool backward = h.loopType == LoopType::Yoyo && (h.completedLoops & 1);
  const auto t = static_cast<float>(backward ? 1.0 - frac : frac);
  // The default ease and Linear, the commonest, without the jump through the curve table.
  const float e = h.ease == Ease::OutQuad  ? t * (2.0f - t)
                  : h.ease == Ease::Linear ? t
                                           : detail::EaseCurve(h.ease, t, h.overshoot, h.period);
  const float keep = 1.0f - e;
  const bool scale = h.kind == TweenKind::Scale;
  const bool local = (h.flags & kLocal) != 0;
  Vector3 p;
  if (h.axisMask == 7) {
    p = {h.start[0] * keep + h.finish[0] * e, h.start[1] * keep + h.finish[1] * e, h.start[2] * keep + h.finish[2] * e};
  } else {
    p = scale ? h.transform->LocalScale() : ReadPosition(*h.transform, local);
    if (h.axisMask & 1) p.x = h.start[0] * keep + h.finish[0] * e;
    if (h.axisMask & 2) p.y = h.start[1] * keep + h.finish[1] * e;
    if (h.axisMask & 4) p.z = h.start[2] * keep + h.finish[2] * e;
  }
  if (scale) {
    h.transform->SetLocalScale(p);
  } else if (local) {
    h.transform->SetLocalPosition(p);
  } else {
    h.transform->SetPosition(p);
  }
  return true;
}

// A tween inside a sequence moved within its current cycle (either way), with nothing to call.
[[gnu::always_inline]] inline bool TweenSystem::QuickNested(detail::TweenHot& h, double elapsed) {
  using namespace detail;  // NOLINT: the flag names
  constexpr std::uint32_t kMask = kKilled | kComplete | kStarted | kBusy | kIsSequence | kSlowPath;
  if ((h.flags & kMask) != kStarted) return false;
  const double pos = h.cyclePos + (elapsed - h.elapsed);
  if (pos <= kEps || pos + kEps >= h.duration || elapsed - h.delay <= kEps) return false;
  if ((h.flags & kHasLife) && !h.life->alive) return false;
  h.cyclePos = pos;
  h.elapsed = elapsed;
  const double frac = pos * static_cast<double>(h.invDuration);
  if (!QuickApply(h, frac)) ApplyAt(h.index, h, h.completedLoops, frac, false);
  return true;
}

[[gnu::always_inline]] inline void TweenSystem::ApplyAt(std::uint32_t i, detail::TweenHot& h, std::int64_t cycle,
                                                        double frac, bool fire) {
  using namespace detail;  // NOLINT: the flag names
  const bool backward = h.loopType == LoopType::Yoyo && (cycle & 1);
  const float t = static_cast<float>(backward ? 1.0 - frac : frac);
  const float e = detail::EaseCurve(h.ease, t, h.overshoot, h.period);
  // Cycle k of an incremental loop runs from start + k x change to start + (k + 1) x change; the
  // blend form lands exactly on its ends.
  const float k = h.loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.0f;
  const float m = k + e;
  const float keep = 1.0f - e;
  auto blend = [k, m, e, keep](float s, float f) { return k == 0.0f ? s * keep + f * e : s + (f - s) * m; };
  const bool local = (h.flags & kLocal) != 0;
  const bool snap = (h.flags & kSnapping) != 0;
  auto snapped = [snap](float v) { return snap ? std::round(v) : v; };
  switch (h.kind) {
    case TweenKind::Callback:
    case TweenKind::Sequence: return;
    case TweenKind::Punch:
    case TweenKind::Shake:
    case TweenKind::Jump:
    case TweenKind::Path: ApplyRare(i, h, t, e, fire); return;
    case TweenKind::Generic: {
      float v[4] = {};
      for (int c = 0; c < h.size; ++c) v[c] = snapped(blend(h.start[c], h.finish[c]));
      TweenCold& c = C(i);
      if (c.setter) c.setter(v);
      return;
    }
    case TweenKind::Position:
    case TweenKind::Scale: {
      const bool scale = h.kind == TweenKind::Scale;
      Vector3 p;
      if (h.axisMask == 7) {
        p = {blend(h.start[0], h.finish[0]), blend(h.start[1], h.finish[1]), blend(h.start[2], h.finish[2])};
      } else {
        p = scale ? h.transform->LocalScale() : ReadPosition(*h.transform, local);
        if (h.axisMask & 1) p.x = blend(h.start[0], h.finish[0]);
        if (h.axisMask & 2) p.y = blend(h.start[1], h.finish[1]);
        if (h.axisMask & 4) p.z = blend(h.start[2], h.finish[2]);
      }
      if (snap) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
      if (scale) {
        h.transform->SetLocalScale(p);
      } else {
        WritePosition(*h.transform, local, p);
      }
      return;
    }
    case TweenKind::RotateQuat:
      WriteRotation(*h.transform, local, Quaternion::SlerpUnclamped(LoadQ(h.start), LoadQ(h.finish), e));
      return;
    case TweenKind::RotateEuler: {
      const Vector3 v{blend(h.start[0], h.finish[0]), blend(h.start[1], h.finish[1]), blend(h.start[2], h.finish[2])};
      WriteRotation(*h.transform, local, EulerFast(v));
      return;
    }
    case TweenKind::RotateAdd: {
      Quaternion delta;
      if (h.axisMask == 1 || h.axisMask == 2 || h.axisMask == 4) {
        // One axis turns (spins, door leaves): one sine and cosine. Euler order z, x, y does not
        // matter with a single axis.
        const int a = h.axisMask == 1 ? 0 : (h.axisMask == 2 ? 1 : 2);
        float sn, cs;
        sincosf(h.finish[a] * m * 0.008726646259971648f, &sn, &cs);
        delta = Quaternion{a == 0 ? sn : 0.0f, a == 1 ? sn : 0.0f, a == 2 ? sn : 0.0f, cs};
      } else {
        delta = EulerFast(LoadV(h.finish) * m);
      }
      const Quaternion from = LoadQ(h.start);
      WriteRotation(*h.transform, local, (h.flags & kWorldAxes) ? QMul(delta, from) : QMul(from, delta));
      return;
    }
  }
}

}  // namespace engine
