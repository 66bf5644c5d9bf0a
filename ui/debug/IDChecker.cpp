/*
 * In a developer build, gathers the keys of the activated buildings into a list and logs one error
 * for each key that occurs in it more than once.
 */
#include "ui/debug/IDChecker.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/devoptions/DevOptions.h"
#include "playerdata/PlayerData.h"

namespace airport {

std::vector<std::string> IDChecker::Conflicts(const std::vector<std::string>& ids) {
  std::map<std::string, int> counts;
  std::vector<std::string> conflicts;
  // An id is added exactly when its count reaches 2, so further copies add nothing: a, b, b, a, a
  // gives b, a.
  for (const std::string& id : ids)
    if (++counts[id] == 2) conflicts.push_back(id);
  return conflicts;
}

void IDChecker::Start() {
  if constexpr (!engine::kDevelopmentBuild) return;
  std::vector<std::string> ids;
  for (const std::string& id : PlayerData::Instance().ActivatedBuildings()->Keys()) ids.push_back(id);
  for (const std::string& id : Conflicts(ids)) engine::Debug::LogError(" ID Plagiarism!\nConflict Id: " + id);
}

}  // namespace airport
