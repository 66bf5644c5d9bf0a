// The checks after load that the game's level content must pass: main scene, airport levels, places, walkability.
#pragma once

#include "engine/content/ContentLoader.h"

namespace airport {

/// Adds to `loader` the game's rules over the files it loads from then on:
/// - "Scenes/Master.json": each main-scene singleton once (game and level controllers, grid and
///   path-agent managers, pool, the three navigation managers and the dimmer, fade, emotion and bubble managers,
///   the audio manager); the navigation rules of checks/NavigationChecks.h; the sound catalogue's
///   rules of checks/AudioChecks.h; no per-level singleton outside the
///   default level; `InGameController._defaultLevel` is the first airport's level and
///   `CurrentZone` is `Zone1`;
/// - every "Levels/Level_{n}.json": a `LevelBehaviour` root holding each per-level singleton once
///   and no main-scene object; the airport's fixed id (unique over all levels) and another airport
///   as the next; the stage rules of checks/StageChecks.h (buildings, pipeline, places, queues,
///   piles, walkable paths) and the station rules of checks/StationChecks.h.
/// Each failed rule is one problem line naming the file and the object.
void AddLevelContentChecks(const engine::ContentLoader& loader);

}  // namespace airport
