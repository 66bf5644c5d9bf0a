/*
 * Tracks a manager's one active view and turns that view's events into manager events carrying the
 * content id. Initialize finds the view by id, makes it active and listens to it; ContentOpened
 * and ContentClosed then report its progress. Close merely raises Closing, and the view stays
 * active until it raises Closed itself. A second table maps view classes to ids and follows the
 * default definitions.
 */
#include "ui/navigation/ContentManagerBase.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "foundation/routines/CoroutineController.h"
#include "ui/navigation/OverlayView.h"
#include "ui/navigation/PanelView.h"
#include "ui/navigation/PopupView.h"

namespace airport {

namespace {

// A lasting empty table, which lets Definitions return a reference when the variation is absent.
const ContentDefinitions& NoDefinitions() {
  static const ContentDefinitions none;
  return none;
}

/// The navigation's own view classes stand in for screens that have no class of their own yet:
/// any number of ids may use them, and GetDefinition does not look them up.
bool IsPlainView(const ContentBase& view) {
  // Compares the exact class, so a screen derived from PopupView does not count as plain.
  const std::type_index type(typeid(view));
  return type == std::type_index(typeid(PopupView)) || type == std::type_index(typeid(OverlayView)) ||
         type == std::type_index(typeid(PanelView));
}

}  // namespace

ContentManagerBase::ContentManagerBase(const ContentManagerBase& other)
    : engine::Component(other), Variations(other.Variations) {}

void ContentManagerBase::ResetStatics() { ActiveContentTypeChanged.Clear(); }

void ContentManagerBase::RaiseActiveContentTypeChanged(const std::string& contentType) {
  ActiveContentTypeChanged.Raise(contentType);
}

void ContentManagerBase::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  engine::Field(v, "Variations", Variations);
}

const ContentDefinitions& ContentManagerBase::Definitions() const {
  if (const ContentDefinitions* found = Variations.Find(ContentVariations::kDefault)) return *found;
  Log.Warning(std::string("Variation ") + ContentVariations::kDefault +
              " definitions does not exist. Fallback to Default.");
  return NoDefinitions();
}

ContentBase* ContentManagerBase::FindDefinition(const std::string& contentType) const {
  const engine::Handle<ContentBase>* view = Definitions().Find(contentType);
  // Null both for an unknown id and for an id whose view no longer exists.
  return view != nullptr ? view->Get() : nullptr;
}

void ContentManagerBase::AddDefinition(const std::string& contentType, ContentBase& view,
                                       const std::string& variation) {
  if (!Variations.ContainsKey(variation)) {
    Log.Warning("Variation " + variation + " does not exist. Adding new.");
    Variations.Set(variation, ContentDefinitions());
  }
  // Works on a copy that is stored back only on success; for a duplicate id the first view stays.
  ContentDefinitions definitions = Variations[variation];
  if (definitions.ContainsKey(contentType)) {
    Log.Warning(contentType + " alreadys EXISTS in definitions!");
    return;
  }
  definitions.Set(contentType, engine::Handle<ContentBase>(&view));
  Variations.Set(variation, std::move(definitions));
  // emplace keeps the first id when the same class is added under a second one.
  if (variation == ContentVariations::kDefault && !IsPlainView(view))
    _typeDictionary.emplace(std::type_index(typeid(view)), contentType);
}

void ContentManagerBase::Start() {
  // Entries made by AddDefinition are not lost, because their views are also in the definitions
  // walked here.
  _typeDictionary.clear();
  for (const auto& [id, handle] : Definitions()) {
    const ContentBase* view = handle.Get();
    if (view == nullptr || IsPlainView(*view)) continue;
    const auto [at, added] = _typeDictionary.emplace(std::type_index(typeid(*view)), id);
    // A class maps to one id only. The walk ends at the first clash, keeping the entries made so
    // far, and later views are not entered.
    if (!added) {
      Log.Error("The view class " + std::string(view->TypeName()) + " is defined under both " + at->second + " and " +
                id + "!");
      return;
    }
  }
}

ContentBase* ContentManagerBase::Initialize(std::shared_ptr<ContentParams> params) {
  if (params == nullptr) {
    Log.Warning("Content Params could NOT be found!");
    return nullptr;
  }
  ContentBase* view = FindDefinition(params->ContentType);
  if (view == nullptr) {
    Log.Warning("Content Definition could NOT be found!");
    return nullptr;
  }
  // Copied because the params are moved away below, while the id is still needed for the events.
  const std::string id = params->ContentType;
  // Listeners of Opening still see the previous view as active; those of the two change events see
  // the new one.
  Opening.Raise(id);
  _activeParams = std::move(params);
  _activeView = view;
  ActiveViewChanged.Raise(id);
  RaiseActiveContentTypeChanged(id);
  // One subscription each, however often the view is opened again.
  StopListening(*view);
  view->Opened.Add(*this, &ContentManagerBase::ContentOpened);
  view->Closed.Add(*this, &ContentManagerBase::ContentClosed);
  return view;
}

void ContentManagerBase::StopListening(ContentBase& view) {
  // Repeats until Remove reports nothing left, which also clears duplicate subscriptions.
  while (view.Opened.Remove(*this, &ContentManagerBase::ContentOpened)) {
  }
  while (view.Closed.Remove(*this, &ContentManagerBase::ContentClosed)) {
  }
}

void ContentManagerBase::ContentOpened() {
  ContentBase* view = _activeView.Get();
  if (view == nullptr) {
    Log.Warning("ActiveView is NULL!");
    return;
  }
  // Dropped before the event is passed on, so one open is reported once.
  view->Opened.Remove(*this, &ContentManagerBase::ContentOpened);
  const std::string id = ActiveContentType();
  Opened.Raise(id);
  Log.Info("Content Opened: " + id);
}

void ContentManagerBase::ContentClosed(bool isSuccess) {
  (void)isSuccess;  // not passed on
  ContentBase* view = _activeView.Get();
  if (view == nullptr) {
    Log.Warning("ActiveView is NULL!");
    return;
  }
  // Must be taken before ClearActive drops the params it comes from.
  const std::string id = ActiveContentType();
  // A view closed before it finished opening is no longer heard either.
  StopListening(*view);
  // Cleared before Closed is raised: a listener may open the next view at once, and clearing
  // afterwards would wipe that one.
  ClearActive();
  Closed.Raise(id);
}

void ContentManagerBase::ClearActive() {
  _activeView = {};
  _activeParams = nullptr;
}

void ContentManagerBase::Close() {
  if (_activeView.Get() != nullptr && Closing.HasSubscribers()) Closing.Raise(ActiveContentType());
}

void ContentManagerBase::CloseAndDo(std::function<void()> action) {
  // Nothing has to close, so the action runs at once, within this call.
  if (_activeView.Get() == nullptr) {
    if (action) action();
    return;
  }
  // One action is held at a time. A later one replaces it, while an empty one leaves the stored
  // action waiting.
  if (action) _doAfterCloseAction = std::move(action);
  Closed.Add(*this, &ContentManagerBase::OnPreviousContentClosed);
  Close();
}

void ContentManagerBase::OnPreviousContentClosed(const std::string& contentType) {
  (void)contentType;
  Closed.Remove(*this, &ContentManagerBase::OnPreviousContentClosed);
  // A handle, since the manager may be destroyed before the delayed call runs.
  engine::Handle<ContentManagerBase> self(this);
  CoroutineController::DoAfterFixedUpdate([self] {
    ContentManagerBase* manager = self.Get();
    if (manager == nullptr) return;
    // The slot is emptied before the action runs, so the action can itself call CloseAndDo and
    // store a new one.
    std::function<void()> action = std::exchange(manager->_doAfterCloseAction, nullptr);
    if (action) action();
  });
}

void ContentManagerBase::UpdateContent(const std::string& contentType) {
  UpdateContent(std::make_shared<ContentParams>(contentType));
}

void ContentManagerBase::UpdateContent(std::shared_ptr<ContentParams> params) {
  // Only the view on screen can be updated; null params and other ids are ignored.
  if (params == nullptr || !CompareActiveContentType(params->ContentType)) return;
  // Going through Initialize raises the opening and change events again for the same id. The
  // params are copied into that call because they are moved into the view afterwards.
  if (ContentBase* view = Initialize(params)) view->UpdateContent(std::move(params));
}

bool ContentManagerBase::CompareActiveContentType(const std::string& contentType) const {
  return _activeView.Get() != nullptr && ActiveContentType() == contentType;
}

}  // namespace airport
