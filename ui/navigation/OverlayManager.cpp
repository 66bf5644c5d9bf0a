/*
 * Opens overlays either directly through Open or from a wait list filled by Register. Register
 * files the params and starts a coroutine that asks ShouldOpen, waits for the end of the frame and
 * pops one entry into Open if no overlay is active. ContentClosed starts that coroutine again, so
 * the list drains one overlay at a time, and an empty list ends in AllOverlaysClosed. The
 * coroutine and the deferred call hold a handle, because the manager can be destroyed while they
 * wait.
 */
#include "ui/navigation/OverlayManager.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/routine/Routine.h"
#include "foundation/routines/CoroutineController.h"
#include "ui/navigation/IPanelAnimationsHandler.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {
constexpr const char* kOpenRoutineKind = "OverlayManager.OpenFromQueue";

// False also without a panel manager, without an active panel, or when the panel does not
// implement the handler, since dynamic_cast of null gives null.
bool ActivePanelAnimating() {
  PanelManager* panels = Nav::Panel();
  const auto* handler =
      panels != nullptr ? dynamic_cast<const IPanelAnimationsHandler*>(panels->ActiveView()) : nullptr;
  return handler != nullptr && !handler->IsAnimationsFinished();
}
}  // namespace

// The wait list, the previous overlay and the subscribers of AllOverlaysClosed are not copied, so
// a copy starts with nothing queued.
OverlayManager::OverlayManager(const OverlayManager& other)
    : ContentManagerBase(other),
      ShouldOpenOverlay(other.ShouldOpenOverlay),
      _noDuplicateList(other._noDuplicateList),
      _overlayBlackListDictionary(other._overlayBlackListDictionary) {}

void OverlayManager::VisitFields(engine::FieldVisitor& v) {
  ContentManagerBase::VisitFields(v);
  engine::Field(v, "_noDuplicateList", _noDuplicateList);
  engine::Field(v, "_overlayBlackListDictionary", _overlayBlackListDictionary);
}

OverlayView* OverlayManager::Open(const std::string& contentType) {
  if (ActiveView() != nullptr) {
    Log.Warning("Can NOT open " + contentType + " overlay because " + ActiveContentType() + " is ALREADY active!");
    return nullptr;
  }
  return Open(std::make_shared<OverlayParams>(contentType, false, true, true, NavigationType::Stack));
}

OverlayView* OverlayManager::Open(std::shared_ptr<OverlayParams> params) {
  if (params != nullptr) Log.Debug("Opening Overlay: " + params->ContentType);
  // A view of another kind under an overlay id is as good as none.
  if (params != nullptr && FindDefinition(params->ContentType) != nullptr &&
      GetOverlayView(params->ContentType) == nullptr) {
    Log.Warning("Content Definition could NOT be found!");
    return nullptr;
  }
  // The cast is unchecked and relies on the class test above. Null params skip that test and come
  // back from Initialize as null.
  auto* view = static_cast<OverlayView*>(Initialize(params));
  if (view == nullptr) return nullptr;
  view->OpenOverlay(std::move(params));
  return view;
}

void OverlayManager::Register(const std::string& contentType, NavigationType navigationType) {
  Register(std::make_shared<OverlayParams>(contentType, false, true, true, navigationType));
}

void OverlayManager::Register(std::shared_ptr<OverlayParams> params) {
  if (params == nullptr) {
    Log.Warning("Content Params could NOT be found!");
    return;
  }
  Log.Debug("REGISTER POPUP: " + params->ContentType);
  const std::string& id = params->ContentType;
  // Only ids in this list are limited to one, counting the active overlay as well as the waiting
  // ones; other ids may wait several times over.
  if (_noDuplicateList.Contains(id)) {
    bool waiting = CompareActiveContentType(id);
    for (const std::shared_ptr<OverlayParams>& entry : _waitStackQueue) waiting = waiting || entry->ContentType == id;
    if (waiting) {
      Log.Warning("Same content with type " + id + " exists in queue. Discarding...");
      return;
    }
  }
  // This writes to the caller's own params object. With A and B waiting, a queued C gives A, B, C;
  // turned into Stack it gives C, A, B. While ShouldOpenOverlay is off, ShouldOpen(false) is
  // false, so each new entry goes to the front and the last one registered is the first in line.
  if (IsBlacklisted(params.get()) || !ShouldOpen(false)) params->NavigationType = NavigationType::Stack;
  if (params->NavigationType == NavigationType::Stack) {
    _waitStackQueue.Push(std::move(params));
  } else {
    _waitStackQueue.Enqueue(std::move(params));
  }
  StartOpenRoutine(false);
}

bool OverlayManager::IsBlacklisted(const OverlayParams* params) const {
  if (params == nullptr || ActiveView() == nullptr) return false;
  const ListContainer* blocked = _overlayBlackListDictionary.Find(ActiveContentType());
  return blocked != nullptr && blocked->Contains(params->ContentType);
}

bool OverlayManager::ShouldOpen(bool registerForOverlay) {
  const std::shared_ptr<OverlayParams>* front = _waitStackQueue.PeekStack();
  if (ShouldOpenOverlay && front != nullptr) return true;
  // From here on the switch is off or the list is empty. The hold at the end is reached only from
  // the routine, and only if the active overlay blacklists itself or, with the switch off,
  // blacklists the front entry.
  if (ActiveView() != nullptr && IsBlacklisted(dynamic_cast<const OverlayParams*>(ActiveParams().get()))) {
    if (!registerForOverlay) return false;
  } else if (front == nullptr) {
    // With the switch on, an empty list passes too, so that the routine runs to its end and raises
    // AllOverlaysClosed.
    return ShouldOpenOverlay;
  } else {
    const bool blocked = IsBlacklisted(front->get());
    if (!registerForOverlay || !blocked) return ShouldOpenOverlay && !blocked;
  }
  // Held until the next overlay starts opening.
  Opening.Remove(*this, &OverlayManager::OverlayOnOpened);
  // Added only after the removal, so that repeated holds leave a single subscription.
  Opening.Add(*this, &OverlayManager::OverlayOnOpened);
  StopOpenRoutine();
  return false;
}

void OverlayManager::OverlayOnOpened(const std::string& contentType) {
  (void)contentType;
  Opening.Remove(*this, &OverlayManager::OverlayOnOpened);
  StartOpenRoutine(false);
}

void OverlayManager::StartOpenRoutine(bool skipAnimations) {
  CoroutineController::StartCoroutine(
      OpenFromQueue(engine::Handle<OverlayManager>(this), skipAnimations).WithKind(kOpenRoutineKind), true);
}

void OverlayManager::StopOpenRoutine() {
  if (CoroutineController::IsCoroutineRunning(kOpenRoutineKind)) CoroutineController::StopCoroutine(kOpenRoutineKind);
}

engine::Routine OverlayManager::OpenFromQueue(engine::Handle<OverlayManager> self, bool skipAnimations) {
  for (;;) {
    OverlayManager* manager = self.Get();
    if (manager == nullptr) co_return;
    const bool open = manager->ShouldOpen(true);
    co_yield engine::EndOfFrame();
    if (open) break;
  }
  // An overlay opened directly in the meantime may be active now. The entry then stays in the
  // list, and ContentClosed starts a new routine for it.
  if (OverlayManager* manager = self.Get(); manager == nullptr || manager->ActiveView() != nullptr) co_return;
  if (!skipAnimations && ActivePanelAnimating()) {
    for (;;) {
      OverlayManager* manager = self.Get();
      if (manager == nullptr) co_return;
      if (manager->ActiveView() == nullptr) break;
      co_yield engine::NextFrame();
    }
  }
  OverlayManager* manager = self.Get();
  if (manager == nullptr) co_return;
  if (std::optional<std::shared_ptr<OverlayParams>> entry = manager->_waitStackQueue.Pop()) {
    (void)manager->Open(std::move(*entry));
  } else {
    manager->AllOverlaysClosed.Raise();
  }
}

void OverlayManager::Close() {
  ContentManagerBase::Close();
  if (OverlayView* view = ActiveOverlayView()) {
    Log.Debug("Closing Overlay: " + ActiveContentType());
    view->Close();
  }
}

void OverlayManager::CloseButtonClicked() {
  OverlayView* view = ActiveOverlayView();
  if (view == nullptr) {
    Log.Warning("ActivePopupView is NULL!");
    return;
  }
  view->CloseButtonClicked();
}

OverlayView* OverlayManager::GetOverlayView(const std::string& contentType) const {
  return dynamic_cast<OverlayView*>(FindDefinition(contentType));
}

void OverlayManager::ContentClosed(bool isSuccess) {
  if (OverlayView* view = ActiveOverlayView()) {
    // Taken before the base call, which empties the manager and with it the active view.
    _previousOverlayView = view;
    Log.Debug("Overlay Closed: " + ActiveContentType());
  }
  ContentManagerBase::ContentClosed(isSuccess);
  engine::Handle<OverlayManager> self(this);
  CoroutineController::DoAfterFixedUpdate([self] {
    if (OverlayManager* manager = self.Get()) manager->StartOpenRoutine(false);
  });
}

}  // namespace airport
