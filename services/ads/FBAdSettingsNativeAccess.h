// The bridge that would pass the advertiser-tracking flag to the social network's advertising SDK.
#pragma once

namespace airport {

/// Nothing in the game calls it. On the phone platforms other than iOS it only writes
/// "This method only works on real iOS device." to the engine's log, once per native call (two).
class FBAdSettingsNativeAccess {
 public:
  FBAdSettingsNativeAccess() = delete;
  static void SetAdvertiserTrackingEnabled(bool value);
};

}  // namespace airport
