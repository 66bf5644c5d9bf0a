// One recorded request to an animation component, for tests and debugging.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class AnimationCallKind { Play, CrossFade, SetTrigger, ResetTrigger, SetBool, SetFloat, SetInteger };

struct AnimationCall {
  AnimationCallKind kind = AnimationCallKind::Play;
  std::string name;  ///< state or parameter
  float value = 0;   ///< cross-fade seconds, or the parameter's value
  int layer = 0;
  std::uint64_t frame = 0;
  friend bool operator==(const AnimationCall&, const AnimationCall&) = default;
};

}  // namespace engine
