/*
 * Checks that each SkinManager in the level offers a public skin with ID 1 among both its colours
 * and its outfits.
 */
#include "airport/checks/SkinChecks.h"

#include <string>
#include <vector>

#include "progression/rewards/SkinManager.h"

namespace airport {
namespace {

constexpr const char* kFirstSkinRule = "each skin tab offers id 1";

// Unset entries and private skins are passed over, so a later public asset with ID 1 still
// satisfies the rule. An empty list returns false and fails.
template <class T>
bool OffersFirstSkin(const std::vector<engine::Handle<T>>& assets) {
  for (const auto& handle : assets)
    if (const T* asset = handle.Get(); asset != nullptr && asset->ID == 1 && !asset->isPrivateSkin) return true;
  return false;
}

}  // namespace

void CheckSkinContent(engine::ContentCheck& check, engine::GameObject& root) {
  for (const SkinManager* skins : root.GetComponentsInChildren<SkinManager>(true)) {
    if (!OffersFirstSkin(skins->SkinDataColors()))
      check.Fail(*skins, kFirstSkinRule, "no colour with ID 1 that is not private (_skinDataColor)");
    if (!OffersFirstSkin(skins->SkinDataOutfits()))
      check.Fail(*skins, kFirstSkinRule, "no outfit with ID 1 that is not private (_skinDataOutfit)");
  }
}

}  // namespace airport
