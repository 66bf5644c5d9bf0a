/*
 * Puts skins on the player and on the preview model and records their ids in PlayerData. Start
 * settles the starting unlocks, has the popup build its tabs, then puts the saved skins on through
 * the same ApplyColor and ApplyOutfit that button clicks use. ToggleContent, called as the popup
 * opens and closes, shows or hides the preview and owns the coroutine that turns it.
 */
#include "progression/rewards/SkinManager.h"

#include <cstdint>

#include "characters/player/PlayerController.h"
#include "characters/player/PlayerModelController.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/SkinPopup.h"
#include "progression/rewards/SkinTabElement.h"

namespace airport {
namespace {

// Looked up on each call. When it is null the Apply methods skip the player but still change the
// preview and save the id.
PlayerModelController* PlayerModel() {
  PlayerController* player = PlayerController::Find();
  return player != nullptr ? player->GetPlayerModelController() : nullptr;
}

// A linear search that passes over empty handles. An id that no asset carries gives null, and
// Start then puts on nothing of that kind.
template <class T>
const T* WithId(const std::vector<engine::Handle<T>>& assets, std::int32_t id) {
  for (const auto& handle : assets)
    if (const T* asset = handle.Get(); asset != nullptr && asset->ID == id) return asset;
  return nullptr;
}

}  // namespace

// The popup handle and the coroutine id stay behind: the copy finds its popup in Start, and
// holding no id it cannot stop the source's turning.
SkinManager::SkinManager(const SkinManager& other)
    : SingletonBehaviour<SkinManager>(other),
      _content(other._content),
      _modelTransform(other._modelTransform),
      _skinDataColor(other._skinDataColor),
      _skinDataOutfit(other._skinDataOutfit),
      _rendTextModelSkinnedMeshRenderer(other._rendTextModelSkinnedMeshRenderer),
      _hatMeshFilter(other._hatMeshFilter),
      _watchMeshFilter(other._watchMeshFilter),
      _glowSticks(other._glowSticks) {}

void SkinManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_content", _content);
  engine::Field(v, "_modelTransform", _modelTransform);
  engine::Field(v, "_skinDataColor", _skinDataColor);
  engine::Field(v, "_skinDataOutfit", _skinDataOutfit);
  engine::Field(v, "_rendTextModelSkinnedMeshRenderer", _rendTextModelSkinnedMeshRenderer);
  engine::Field(v, "_hatMeshFilter", _hatMeshFilter);
  engine::Field(v, "_watchMeshFilter", _watchMeshFilter);
  engine::Field(v, "_glowSticks", _glowSticks);
}

void SkinManager::Start() {
  engine::World& world = GetWorld();
  _skinPopup = world.FindObjectOfType<SkinPopup>(true);
  PlayerData& data = PlayerData::Instance();
  // Has to precede the tab building, which reads these lists to decide which buttons start
  // unlocked.
  if (data.UnlockedColors()->Count() == 0) data.UnlockedColors()->Add(1);
  if (data.UnlockedOutfits()->Count() == 0) data.UnlockedOutfits()->Add(1);
  if (SkinPopup* popup = _skinPopup.Get()) {
    popup->InitializeColorTabButtonElements(_skinDataColor);
    popup->InitializeOutfitTabButtonElements(_skinDataOutfit);
  }
  // Stands before the early return so that the mirror is written with the switch off too.
  GameConfig::SetSkinSystemEnabledPrefs(GameConfig::SkinSystemEnabled());
  if (!GameConfig::SkinSystemEnabled()) return;
  // Runs after the tabs are built, since applying a skin also selects its button there.
  if (const SkinDataColor* color = WithId(_skinDataColor, data.LastAppliedColorID())) ApplyColor(*color);
  if (const SkinDataOutfit* outfit = WithId(_skinDataOutfit, data.LastAppliedOutfitID())) ApplyOutfit(*outfit);
}

void SkinManager::ApplyColor(const SkinDataColor& color) {
  if (PlayerModelController* model = PlayerModel()) model->ApplyColor(color.Mat);
  // An empty material name leaves the preview's material as it was.
  if (engine::SkinnedMeshRenderer* preview = _rendTextModelSkinnedMeshRenderer.Get();
      preview != nullptr && !color.Mat.empty())
    preview->SetSharedMaterial(engine::RenderSystem::Of(GetWorld()).SharedMaterial(color.Mat));
  PlayerData::Instance().SetLastAppliedColorID(color.ID);
  if (SkinPopup* popup = _skinPopup.Get())
    if (SkinTabElement* tab = popup->ColorSkinTab()) tab->SelectButton(color.ID);
}

void SkinManager::ApplyOutfit(const SkinDataOutfit& outfit) {
  if (PlayerModelController* model = PlayerModel())
    model->ApplyOutfit(outfit.SkinMesh, outfit.HatMesh, outfit.WatchMesh, outfit.HasGlowSticks, outfit.playerFace);
  if (engine::SkinnedMeshRenderer* preview = _rendTextModelSkinnedMeshRenderer.Get())
    preview->SetSharedMesh(outfit.SkinMesh);
  // Hat and watch follow one rule. With a hat mesh and no watch mesh, the hat object is activated
  // and given its mesh, while the watch object is switched off and keeps its old mesh unseen.
  for (auto [filter, mesh] :
       {std::pair{_hatMeshFilter.Get(), &outfit.HatMesh}, std::pair{_watchMeshFilter.Get(), &outfit.WatchMesh}}) {
    if (filter == nullptr) continue;
    filter->GetGameObject().SetActive(!mesh->empty());
    if (!mesh->empty()) filter->SetMesh(*mesh);
  }
  for (const auto& stick : _glowSticks)
    if (engine::GameObject* go = stick.Get()) go->SetActive(outfit.HasGlowSticks);
  PlayerData::Instance().SetLastAppliedOutfitID(outfit.ID);
  // The id is already saved, so a private outfit also comes back at the next start. It has no
  // button in the tab, whose selection therefore stays as it was.
  if (outfit.isPrivateSkin) return;
  if (SkinPopup* popup = _skinPopup.Get())
    if (SkinTabElement* tab = popup->OutfitSkinTab()) tab->SelectButton(outfit.ID);
}

void SkinManager::ToggleContent(bool isActive) {
  engine::GameObject* content = _content.Get();
  if (content != nullptr) content->SetActive(isActive);
  // Stopped when showing as well as when hiding, so two calls with true in a row leave one
  // coroutine and not two turning the model at double speed.
  if (!_rotateCoroutine.IsNone()) {
    StopCoroutine(_rotateCoroutine);
    _rotateCoroutine = {};
  }
  if (!isActive) return;
  if (engine::GameObject* model = _modelTransform.Get())
    model->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  _rotateCoroutine = StartCoroutine(RotateRoutine(this));
}

SkinPopup* SkinManager::Popup() const { return _skinPopup.Get(); }

bool SkinManager::IsPreviewTurning() const {
  return !_rotateCoroutine.IsNone() && GetWorld().Routines().IsRunning(_rotateCoroutine);
}

// Takes a handle because the manager may be gone when the coroutine resumes, and looks it up
// afresh after each yield. The loop has no end of its own; ToggleContent stops it.
engine::Routine SkinManager::RotateRoutine(engine::Handle<SkinManager> self) {
  while (true) {
    // Yielding at the top makes the `continue` below wait a frame too, instead of spinning.
    co_yield engine::EndOfFrame();
    SkinManager* manager = self.Get();
    engine::GameObject* model = manager != nullptr ? manager->_modelTransform.Get() : nullptr;
    if (model == nullptr) continue;
    engine::Transform& t = model->GetTransform();
    // Scaled by frame time: a frame of 0.02 s turns the model 0.6 degrees, and a full turn takes
    // 12 s.
    const float degrees = kPreviewDegreesPerSecond * static_cast<float>(manager->GetWorld().Time().deltaTime);
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::Euler(0, degrees, 0));
  }
}

}  // namespace airport
