// Pause and quit save passes of the statistics store.
#include "playerdata/stats/PlayerStatsSaver.h"

#include "engine/core/World.h"
#include "playerdata/stats/PlayerStats.h"

namespace airport {

void PlayerStatsSaver::Awake() {
  lateQuit_ = GetWorld().LateQuit.Add(*this, [] { (void)PlayerStats::SaveDirtyStats(); });
}

void PlayerStatsSaver::OnApplicationPause(bool paused) {
  if (paused) (void)PlayerStats::SaveDirtyStats();
}

}  // namespace airport
