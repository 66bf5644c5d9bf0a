/*
 * Takes popup requests into a double-ended wait list and opens them from a routine. Register and
 * Restore add an entry and start OpenFromQueue, which asks ShouldOpen, waits for the end of the
 * frame and lets OpenFront pop entries into Open or RestoreEntry. The routine stops when a popup
 * is still active, the panel is animating or the blacklist holds the gate. ContentClosed,
 * AllAnimationsFinished and the panel manager's Opening event, in that order, start it again.
 */
#include "ui/navigation/PopupManager.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "foundation/routines/CoroutineController.h"
#include "ui/navigation/IPanelAnimationsHandler.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {
constexpr const char* kOpenRoutineKind = "PopupManager.OpenFromQueue";

// Null also for an active panel that does not implement the handler; the open routine then has no
// animations to wait for.
IPanelAnimationsHandler* ActivePanelAnimations() {
  PanelManager* panels = Nav::Panel();
  return panels != nullptr ? dynamic_cast<IPanelAnimationsHandler*>(panels->ActiveView()) : nullptr;
}
}  // namespace

// The wait list and _parentOrder are left out, so a copy starts with nothing waiting and reads its
// canvas order in its own Start.
PopupManager::PopupManager(const PopupManager& other)
    : ContentManagerBase(other),
      ShouldOpenPopup(other.ShouldOpenPopup),
      _popupsWithTransparentBackground(other._popupsWithTransparentBackground),
      _popupsWithNoRaycastingBackground(other._popupsWithNoRaycastingBackground),
      _panelBlackListDictionary(other._panelBlackListDictionary),
      _noDuplicateList(other._noDuplicateList) {}

void PopupManager::VisitFields(engine::FieldVisitor& v) {
  ContentManagerBase::VisitFields(v);
  engine::Field(v, "_popupsWithTransparentBackground", _popupsWithTransparentBackground);
  engine::Field(v, "_popupsWithNoRaycastingBackground", _popupsWithNoRaycastingBackground);
  engine::Field(v, "_panelBlackListDictionary", _panelBlackListDictionary);
  engine::Field(v, "_noDuplicateList", _noDuplicateList);
}

void PopupManager::Start() {
  ContentManagerBase::Start();
  // Without a canvas _parentOrder stays 0 and popups get order 5; a canvas at 10 gives 15.
  if (const engine::Canvas* canvas = GetComponent<engine::Canvas>()) _parentOrder = canvas->SortingOrder();
}

void PopupManager::Register(const std::string& contentType, NavigationType navigationType) {
  Register(std::make_shared<PopupParams>(contentType, navigationType));
}

void PopupManager::Register(std::shared_ptr<PopupParams> params) {
  if (params == nullptr) {
    Log.Warning("Content Params could NOT be found!");
    return;
  }
  Log.Debug("REGISTER POPUP: " + params->ContentType);
  ViewInfo entry{params, false, nullptr};
  const std::string& id = params->ContentType;
  // Only ids in _noDuplicateList are checked, against both the active popup and the waiting
  // entries. Other ids may wait several times.
  if (_noDuplicateList.Contains(id) && (CompareActiveContentType(id) || _waitStackQueue.CheckIfExists(entry))) {
    Log.Warning("Same content with type " + id + " exists in queue. Discarding...");
    return;
  }
  IncomingPopupScreen.Raise();
  // A blocked front entry would hold up what is queued behind it, so a newcomer goes in front
  // instead. With blacklisted A at the front, B registered as Queue becomes Stack, the list reads
  // B, A, and the gate next looks at B. The change is made in the caller's own params object.
  if (IsBlacklisted(params.get()) || !ShouldOpen(false)) params->NavigationType = NavigationType::Stack;
  if (params->NavigationType == NavigationType::Stack) {
    _waitStackQueue.Push(std::move(entry));
  } else {
    _waitStackQueue.Enqueue(std::move(entry));
  }
  StartOpenRoutine(false);
}

// The lookup uses the panel active at the time of the call, so the same popup can be blocked now
// and free after a panel change. With no active panel, or no list for it, nothing is blocked.
bool PopupManager::IsBlacklisted(const PopupParams* params) const {
  const PanelManager* panels = Nav::Panel();
  if (params == nullptr || panels == nullptr || panels->ActiveView() == nullptr) return false;
  const ListContainer* blocked = _panelBlackListDictionary.Find(panels->ActiveContentType());
  return blocked != nullptr && blocked->Contains(params->ContentType);
}

// Looks only at the front entry and the active popup. With registerForPanel false it just answers;
// with true, as the open routine calls it, a blacklist hold also subscribes to the next panel
// opening and stops the routine.
bool PopupManager::ShouldOpen(bool registerForPanel) {
  const ViewInfo* front = _waitStackQueue.PeekStack();
  // ForceShow on the front entry overrides the blacklist, but not the ShouldOpenPopup switch.
  if (ShouldOpenPopup && front != nullptr && front->Params->ForceShow) return true;
  if (ActiveView() != nullptr && IsBlacklisted(dynamic_cast<const PopupParams*>(ActiveParams().get()))) {
    if (!registerForPanel) return false;
  } else if (front == nullptr) {
    // An empty list still passes the gate, so the routine can go on and raise AllPopupsClosed.
    return ShouldOpenPopup;
  } else {
    const bool blocked = IsBlacklisted(front->Params.get());
    if (!registerForPanel || !blocked) return ShouldOpenPopup && !blocked;
  }
  // Held until the next panel starts opening; one subscription however often the gate holds.
  if (PanelManager* panels = Nav::Panel()) {
    panels->Opening.Remove(*this, &PopupManager::PanelOnOpened);
    panels->Opening.Add(*this, &PopupManager::PanelOnOpened);
  }
  StopOpenRoutine();
  return false;
}

// Works once per hold: it unsubscribes, then the restarted routine asks the gate again and
// subscribes anew if the front entry is still blocked.
void PopupManager::PanelOnOpened(const std::string& panelId) {
  (void)panelId;
  if (PanelManager* panels = Nav::Panel()) panels->Opening.Remove(*this, &PopupManager::PanelOnOpened);
  StartOpenRoutine(false);
}

void PopupManager::OnAllPanelAnimationsFinished(bool isSkipped) {
  (void)isSkipped;
  if (IPanelAnimationsHandler* handler = ActivePanelAnimations())
    handler->AllAnimationsFinished.Remove(*this, &PopupManager::OnAllPanelAnimationsFinished);
  // Passing true keeps the new routine from checking the panel's animations a second time.
  StartOpenRoutine(true);
}

void PopupManager::StartOpenRoutine(bool skipAnimations) {
  // The routine gets a handle instead of `this` because it lives across frames and may outlast the
  // manager.
  CoroutineController::StartCoroutine(
      OpenFromQueue(engine::Handle<PopupManager>(this), skipAnimations).WithKind(kOpenRoutineKind), true);
}

void PopupManager::StopOpenRoutine() {
  if (CoroutineController::IsCoroutineRunning(kOpenRoutineKind)) CoroutineController::StopCoroutine(kOpenRoutineKind);
}

engine::Routine PopupManager::OpenFromQueue(engine::Handle<PopupManager> self, bool skipAnimations) {
  // While ShouldOpenPopup is off the gate answers false without a subscription, so this loop asks
  // again every frame. The handle is read anew after each yield.
  for (;;) {
    PopupManager* manager = self.Get();
    if (manager == nullptr) co_return;
    const bool open = manager->ShouldOpen(true);
    // Even an open gate waits for the end of the frame, so later registrations in that frame can
    // still change which entry is in front.
    co_yield engine::EndOfFrame();
    if (open) break;
  }
  PopupManager* manager = self.Get();
  // Nothing is popped while a popup shows; the entry keeps its place and ContentClosed starts the
  // next routine.
  if (manager == nullptr || manager->ActiveView() != nullptr) co_return;
  if (IPanelAnimationsHandler* handler = ActivePanelAnimations();
      !skipAnimations && handler != nullptr && !handler->IsAnimationsFinished()) {
    handler->AllAnimationsFinished.Add(*manager, &PopupManager::OnAllPanelAnimationsFinished);
    co_return;
  }
  if (!manager->OpenFront()) manager->AllPopupsClosed.Raise();
}

bool PopupManager::OpenFront() {
  while (std::optional<ViewInfo> entry = _waitStackQueue.Pop()) {
    // An entry whose id has no view is dropped (Initialize warns) and the next one opens; a view
    // that refuses its params stays the active content until its close reports back, and the next
    // entry follows that close.
    if ((entry->Restore ? RestoreEntry(*entry) : Open(entry->Params)) != nullptr || ActiveView() != nullptr)
      return true;
  }
  return false;
}

PopupView* PopupManager::Open(const std::string& contentType, NavigationType navigationType) {
  return Open(std::make_shared<PopupParams>(contentType, navigationType));
}

PopupView* PopupManager::Open(std::shared_ptr<PopupParams> params) {
  // A view of another kind under a popup id is as good as none.
  if (params != nullptr && FindDefinition(params->ContentType) != nullptr &&
      dynamic_cast<PopupView*>(FindDefinition(params->ContentType)) == nullptr) {
    Log.Warning("Content Definition could NOT be found!");
    return nullptr;
  }
  // The check above has turned away definitions of another kind, which is what permits a
  // static_cast here.
  auto* view = static_cast<PopupView*>(Initialize(params));
  if (view == nullptr) return nullptr;
  // Must come before OpenPopup, which takes the params over and may read the order while filling
  // the view.
  params->SortingOrder = CurrentOrder();
  return view->OpenPopup(std::move(params)) ? ActivePopupView() : nullptr;
}

bool PopupManager::Restore(const std::string& contentType, std::shared_ptr<void> restoreArgs) {
  const auto* view = dynamic_cast<const PopupView*>(FindDefinition(contentType));
  // The entry shares the params object the view holds, so the popup returns with whatever values
  // that object has by then.
  std::shared_ptr<PopupParams> held = view != nullptr ? std::dynamic_pointer_cast<PopupParams>(view->Params) : nullptr;
  if (held == nullptr) {
    Log.Warning("ATTEMPTED TO RESTORE A POPUP NEVER OPENED BEFORE! THIS IS NOT ALLOWED!");
    return false;
  }
  Log.Debug("REGISTER POPUP FOR RESTORE: " + held->ContentType);
  IncomingPopupScreen.Raise();
  // A restore goes to the front whatever is waiting, with no duplicate check. The true flag sends
  // it to RestoreEntry instead of Open.
  _waitStackQueue.Push(ViewInfo{held, true, std::move(restoreArgs)});
  StartOpenRoutine(false);
  return true;
}

PopupView* PopupManager::RestoreEntry(const ViewInfo& entry) {
  auto* view = dynamic_cast<PopupView*>(Initialize(entry.Params));
  if (view == nullptr) return nullptr;
  entry.Params->SortingOrder = CurrentOrder();
  return view->RestorePopup(entry.RestoreArgs) ? view : nullptr;
}

void PopupManager::Close(const std::string& contentType) {
  if (ActiveView() != nullptr && !CompareActiveContentType(contentType)) {
    Log.Warning("Popup is NOT active: " + contentType);
    return;
  }
  Close();
}

void PopupManager::CloseNow(const std::string& contentType) {
  if (ActiveView() != nullptr && !CompareActiveContentType(contentType)) {
    Log.Warning("Popup is NOT active: " + contentType);
    return;
  }
  CloseNow();
}

// ClosePopup normally only starts the closing tween, so this returns before the view has reported
// its close.
void PopupManager::Close() {
  Log.Debug("Closing...");
  ContentManagerBase::Close();
  if (PopupView* view = ActivePopupView()) {
    Log.Warning("Closing active view...", "Close");
    view->ClosePopup();
  }
}

void PopupManager::CloseNow() {
  Log.Debug("Closing Now!");
  ContentManagerBase::Close();
  if (PopupView* view = ActivePopupView()) {
    Log.Warning("Closing active view Now!", "Close");
    view->ClosePopupNow();
  }
}

void PopupManager::CloseButtonClicked() {
  PopupView* view = ActivePopupView();
  if (view == nullptr) {
    Log.Warning("ActivePopupView is NULL!");
    return;
  }
  view->CloseButtonClicked();
}

void PopupManager::ContentClosed(bool isSuccess) {
  ContentManagerBase::ContentClosed(isSuccess);
  engine::Handle<PopupManager> self(this);
  // The next popup is put off until after the physics step, so it does not open inside the closing
  // call. The routine starts even with nothing waiting, since it is what raises AllPopupsClosed.
  CoroutineController::DoAfterFixedUpdate([self] {
    if (PopupManager* manager = self.Get()) manager->StartOpenRoutine(false);
  });
}

}  // namespace airport
