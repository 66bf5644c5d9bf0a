/*
 * Moves one dimming image through the hierarchy and lifts chosen objects above it, driven by the
 * popup and overlay managers' events. An opening puts the image first under the matching root; a
 * closed overlay sends it back behind the popup that is still open, or hides it. Elevate decides
 * on each opening and closing which object sits under the image and which return to the parent
 * recorded in Awake. That record and the authored alpha must be taken before the first event
 * changes them.
 */
#include "ui/navigation/BlackenManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {

// True for an empty string as well. The character is taken as unsigned because isspace is
// undefined for negative values.
bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Subscriptions and the authored alpha are not copied; Awake of the copy sets up its own.
BlackenManager::BlackenManager(const BlackenManager& other)
    : engine::Component(other),
      _popupRoot(other._popupRoot),
      _overlayRoot(other._overlayRoot),
      _backgroundObject(other._backgroundObject),
      _backgroundObjectImage(other._backgroundObjectImage),
      _popupAlphaOverrides(other._popupAlphaOverrides),
      _nonBlockedObjects(other._nonBlockedObjects) {}

void BlackenManager::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  engine::Field(v, "_popupRoot", _popupRoot);
  engine::Field(v, "_overlayRoot", _overlayRoot);
  engine::Field(v, "_backgroundObject", _backgroundObject);
  engine::Field(v, "_backgroundObjectImage", _backgroundObjectImage);
  engine::Field(v, "_popupAlphaOverrides", _popupAlphaOverrides);
  engine::Field(v, "_nonBlockedObjects", _nonBlockedObjects);
}

void BlackenManager::Awake() {
  // An object without a parent keeps an empty handle, and Elevate then never moves it back.
  for (NonBlockedObject& o : _nonBlockedObjects)
    if (engine::GameObject* go = o.Object.Get(); go != nullptr && go->GetTransform().Parent() != nullptr)
      o.OriginalParent = &go->GetTransform().Parent()->GetGameObject();
  // Read once here, since each popup opening overwrites the image's alpha.
  if (const engine::Image* image = _backgroundObjectImage.Get()) _initialAlphaValue = image->GetColor().a;
  if (OverlayManager* overlays = Nav::Overlay()) {
    _subscriptions.emplace_back(overlays->Opening.Add(*this, &BlackenManager::OnOverlayOpening));
    _subscriptions.emplace_back(overlays->Closed.Add(*this, &BlackenManager::OnOverlayClosed));
  }
  if (PopupManager* popups = Nav::Popup()) {
    _subscriptions.emplace_back(popups->Opening.Add(*this, &BlackenManager::OnPopupOpening));
    _subscriptions.emplace_back(popups->Closed.Add(*this, &BlackenManager::OnPopupClosed));
    _subscriptions.emplace_back(popups->AllPopupsClosed.Add(*this, &BlackenManager::OnAllPopupsClosed));
  }
}

void BlackenManager::OnDestroy() { _subscriptions.clear(); }

void BlackenManager::OnPopupOpening(const std::string& contentType) {
  const PopupManager* popups = Nav::Popup();
  if (engine::Image* image = _backgroundObjectImage.Get()) {
    float alpha = _initialAlphaValue;
    // The transparent list wins over an override: an id on the list with an override of 0.8 still
    // gets 0.
    if (popups != nullptr && Holds(popups->PopupsWithTransparentBackground(), contentType)) {
      alpha = 0;
    } else if (const AlphaOverride* own = _popupAlphaOverrides.Find(contentType)) {
      alpha = own->Alpha;
    }
    engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
    image->SetRaycastTarget(popups == nullptr || !Holds(popups->PopupsWithNoRaycastingBackground(), contentType));
  }
  // The id is handed over because ContentManagerBase raises Opening before it records the new
  // view, so the active id would still be the previous one.
  Elevate(contentType, {});
  const OverlayManager* overlays = Nav::Overlay();
  if (overlays != nullptr && overlays->ActiveView() != nullptr) return;  // the dim stays behind the overlay
  PlaceBehind(_popupRoot.Get());
}

void BlackenManager::OnOverlayOpening(const std::string& contentType) {
  Elevate({}, contentType);
  PlaceBehind(_overlayRoot.Get());
}

void BlackenManager::OnOverlayClosed(const std::string& contentType) {
  (void)contentType;
  // With both ids empty, Elevate goes by what the managers report as active now.
  Elevate({}, {});
  const PopupManager* popups = Nav::Popup();
  if (popups == nullptr || popups->ActiveView() == nullptr) {
    Hide();
  } else {
    PlaceBehind(_popupRoot.Get());
  }
}

void BlackenManager::OnPopupClosed(const std::string& contentType) {
  (void)contentType;
  // The dim is left alone here, as another popup may still be open; hiding waits for
  // OnAllPopupsClosed.
  Elevate({}, {});
}

void BlackenManager::OnAllPopupsClosed() {
  const OverlayManager* overlays = Nav::Overlay();
  // An open overlay still needs the dim, and OnOverlayClosed hides it later.
  if (overlays == nullptr || overlays->ActiveView() == nullptr) Hide();
}

void BlackenManager::PlaceBehind(engine::GameObject* root) {
  engine::GameObject* dim = _backgroundObject.Get();
  if (dim == nullptr) return;
  if (!dim->ActiveSelf()) dim->SetActive(true);
  engine::Transform& t = dim->GetTransform();
  // A null root leaves the dim under its present parent; it still becomes the first child there.
  if (root != nullptr && t.Parent() != &root->GetTransform()) t.SetParent(&root->GetTransform());
  t.SetAsFirstSibling();
}

void BlackenManager::Hide() {
  if (engine::GameObject* dim = _backgroundObject.Get()) dim->SetActive(false);
}

void BlackenManager::Elevate(const std::string& popupId, const std::string& overlayId) {
  const OverlayManager* overlays = Nav::Overlay();
  const PopupManager* popups = Nav::Popup();
  for (const NonBlockedObject& o : _nonBlockedObjects) {
    engine::GameObject* go = o.Object.Get();
    if (go == nullptr) continue;
    engine::Transform& object = go->GetTransform();
    // A given id wins over the manager's active one; with neither, the id is empty.
    const std::string overlay =
        !Blank(overlayId) ? overlayId : (overlays != nullptr ? overlays->ActiveContentType() : std::string());
    const std::string popup =
        !Blank(popupId) ? popupId : (popups != nullptr ? popups->ActiveContentType() : std::string());
    // A popup match counts only while no overlay is active. An object listed for popup A is lifted
    // when A is open alone, but with overlay B above it the object must list B, or it goes back to
    // its parent.
    if ((overlay.empty() && Holds(o.ContentTypes, popup)) || Holds(o.ContentTypes, overlay)) {
      if (engine::GameObject* dim = _backgroundObject.Get()) object.SetParent(&dim->GetTransform());
      // The walk stops at the first object it lifts; the ones after it wait for a later walk.
      return;
    }
    // Runs for each object passed without a match, lifted before or not. Each goes to the front,
    // so two objects X and Y with the same parent end up as Y, X.
    if (engine::GameObject* parent = o.OriginalParent.Get()) {
      object.SetParent(&parent->GetTransform());
      object.SetAsFirstSibling();
    }
  }
}

}  // namespace airport
