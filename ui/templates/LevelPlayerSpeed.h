// Stops and restores the level player's movement while an overlay blocks play.
#pragma once

namespace airport {

/// With a level loaded, sets its player's speed to 0 at once; without one, nothing.
void StopLevelPlayer();
/// With a level loaded, gives its player back the initial speed after `delay` seconds (at once up
/// to the movement's smallest delay); without one, nothing.
void RestoreLevelPlayer(float delay);

}  // namespace airport
