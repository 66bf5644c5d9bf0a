// The level-content rules of the manager stations and their managers.
#pragma once

#include <map>
#include <string>

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the stations of the level whose root is `root`; `stationIds` holds the station ids seen
/// in the levels checked so far (id -> file; they key global saved entries). Each failed rule is
/// one problem line naming the file and the object:
/// - a station has a non-empty id unique over all levels, a trigger collider on its object, its
///   gauge and the gauge's canvas;
/// - its manager is set and placed below it, and the manager's path mask leaves out the
///   manager-unwalkable tag (4).
void CheckStationContent(engine::ContentCheck& check, engine::GameObject& root,
                         std::map<std::string, std::string>& stationIds);

}  // namespace airport
