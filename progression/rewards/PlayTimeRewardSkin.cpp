/*
 * Serves one reward asset at a time: SetData binds it and refreshes its picture and worn state,
 * and a later MissionCompleted applies its skins through SkinManager.
 */
#include "progression/rewards/PlayTimeRewardSkin.h"

#include "playerdata/PlayerData.h"
#include "progression/rewards/SkinManager.h"

namespace airport {

std::shared_ptr<PlayTimeRewardData> PlayTimeRewardSkin::SetData(PlayTimeRewardSO& asset) {
  _asset = &asset;
  _playTimeRewardData = asset.playTimeRewardData;
  const PlayerData& data = PlayerData::Instance();
  if (const SkinDataColor* color = asset.skinDataColor.Get()) {
    asset.icon = color->UnlockedSprite;
    _playTimeRewardData->isRewardUsing = data.LastAppliedColorID() == color->ID;
  }
  // Runs after the colour so that the outfit overrides both values: with the colour worn but not
  // the outfit, isRewardUsing ends false. An asset with neither skin keeps its icon and flag.
  if (const SkinDataOutfit* outfit = asset.skinDataOutfit.Get()) {
    asset.icon = outfit->UnlockedSprite;
    _playTimeRewardData->isRewardUsing = data.LastAppliedOutfitID() == outfit->ID;
  }
  return _playTimeRewardData;
}

void PlayTimeRewardSkin::MissionCompleted() {
  const PlayTimeRewardSO* asset = _asset.Get();
  SkinManager* skins = SkinManager::Instance();
  if (asset == nullptr || skins == nullptr) return;
  if (const SkinDataColor* color = asset->skinDataColor.Get()) skins->ApplyColor(*color);
  if (const SkinDataOutfit* outfit = asset->skinDataOutfit.Get()) skins->ApplyOutfit(*outfit);
}

}  // namespace airport
