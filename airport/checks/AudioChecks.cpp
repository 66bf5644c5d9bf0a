/*
 * Visits each object of the content under check and, where one carries an AudioManager, reports
 * the empty entries of its catalogue by index and then the played sound types that no entry
 * covers.
 */
#include "airport/checks/AudioChecks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "ui/audio/AudioManager.h"

namespace airport {

void CheckAudioContent(engine::ContentCheck& check) {
  constexpr const char* rule = "the sound catalogue has a record for each played sound";
  check.ForEachObject([&](engine::GameObject& go) {
    const AudioManager* manager = go.GetComponent<AudioManager>();
    if (manager == nullptr) return true;
    for (std::size_t i = 0; i < manager->_audioInformations.size(); ++i)
      if (manager->_audioInformations[i].Get() == nullptr)
        check.Fail(go, rule, "record " + std::to_string(i) + " of the catalogue is missing");
    // Empty entries are passed over in this search, so they are not dereferenced and cannot stand
    // in for a type. An empty catalogue gives one problem line per entry of kPlayedAudioTypes.
    for (AudioType type : kPlayedAudioTypes) {
      bool found = false;
      for (const engine::Handle<AudioInformation>& record : manager->_audioInformations)
        found = found || (record.Get() != nullptr && record->audioType == type);
      if (!found) check.Fail(go, rule, "no record of " + AudioTypeName(type));
    }
    return true;
  });
}

}  // namespace airport
