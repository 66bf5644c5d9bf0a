// Ends every running tween at once; the level controller calls it when a level is disposed.
#pragma once

namespace airport {

class DisposeUtility {
 public:
  DisposeUtility() = delete;
  /// Kills every running tween of the running world without completing it.
  static void DisposeTweens();
};

}  // namespace airport
