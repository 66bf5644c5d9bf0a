// The screen dimmer: one image it moves behind the open popup or overlay, and the objects it lifts
// above it while chosen contents are open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace airport {

/// A popup's own dim.
struct AlphaOverride {
  float Alpha = 0;
  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "Alpha", Alpha); }
  friend bool operator==(const AlphaOverride&, const AlphaOverride&) = default;
};

/// Popup id to its own dim.
class PopupAlphaOverrides final : public SerializableDictionary<std::string, AlphaOverride> {};

/// A scene object kept above the dim while one of its contents is open.
struct NonBlockedObject {
  engine::Handle<engine::GameObject> Object;
  /// Recorded when the dimmer is made.
  engine::Handle<engine::GameObject> OriginalParent;
  std::vector<std::string> ContentTypes;
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "Object", Object);
    engine::Field(v, "ContentTypes", ContentTypes);
  }
};

/// Works only through the popup and overlay managers' events. Behind a popup the dim takes the
/// popup's alpha (0 for transparent backgrounds, an override, else the alpha it was authored with)
/// and catches touches unless the popup is on the no-raycast list; while an overlay shows it
/// stays behind the overlay and moves behind the popup when the overlay closes.
class BlackenManager final : public engine::Component {
  ENGINE_COMPONENT(BlackenManager, "BlackenManager")

 public:
  BlackenManager() = default;
  BlackenManager(const BlackenManager& other);

  engine::Handle<engine::GameObject> _popupRoot;
  engine::Handle<engine::GameObject> _overlayRoot;
  engine::Handle<engine::GameObject> _backgroundObject;
  engine::Handle<engine::Image> _backgroundObjectImage;
  PopupAlphaOverrides _popupAlphaOverrides;
  std::vector<NonBlockedObject> _nonBlockedObjects;

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void OnPopupOpening(const std::string& contentType);
  void OnPopupClosed(const std::string& contentType);
  void OnAllPopupsClosed();
  void OnOverlayOpening(const std::string& contentType);
  void OnOverlayClosed(const std::string& contentType);
  void Elevate(const std::string& popupId, const std::string& overlayId);
  /// Activates the dim if needed and makes it the first child of `root`.
  void PlaceBehind(engine::GameObject* root);
  void Hide();

  float _initialAlphaValue = 0;
  std::vector<engine::ScopedConnection> _subscriptions;
};

}  // namespace airport
