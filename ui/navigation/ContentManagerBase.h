// Base of the popup, overlay and panel managers: the views they know, the one active content and
// the events each content raises as it passes through.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "foundation/log/QorLog.h"
#include "services/GameSignals.h"
#include "ui/navigation/ContentBase.h"
#include "ui/navigation/ContentDefinitions.h"
#include "ui/navigation/ContentParams.h"

namespace airport {

/// Scene component base of the navigation's content managers. Views are placed in the scene,
/// inactive, and registered under their content ids in `Variations["Default"]`. A manager is empty
/// or holds one active content: Initialize makes a view active, the view's Closed empties the
/// manager again. One content passes through Opening, ActiveViewChanged (and the static
/// ActiveContentTypeChanged), Opened when the view reports it, Closing, and Closed, which its
/// listeners hear with the manager already empty. Main thread only.
class ContentManagerBase : public engine::Component {
 public:
  ~ContentManagerBase() override = default;

  /// (content type) One notice for all managers. The services SDK declares it (it hears it there
  /// without knowing the screens); this is the same event.
  static inline engine::StaticEvent<const std::string&>& ActiveContentTypeChanged =
      GameSignals::ActiveContentTypeChanged;

  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics();

  /// Each carries the content id.
  engine::Event<const std::string&> Opening;
  engine::Event<const std::string&> Opened;
  engine::Event<const std::string&> Closing;
  engine::Event<const std::string&> Closed;
  engine::Event<const std::string&> ActiveViewChanged;

  /// Scene data: variation name to content id to view.
  ContentVariations Variations;

  /// The definitions of the variation "Default" (empty, with a warning, when there is none).
  [[nodiscard]] const ContentDefinitions& Definitions() const;
  /// Registers a view at run time; a missing variation is added with a warning, an id already
  /// defined in it is refused with a warning.
  void AddDefinition(const std::string& contentType, ContentBase& view,
                     const std::string& variation = ContentVariations::kDefault);
  /// The defined view of class T; null when none is. A view under that id of another class is a
  /// configuration error (logged, null).
  template <class T>
  [[nodiscard]] T* GetDefinition() const;
  /// The view defined for an id; null when none is.
  [[nodiscard]] ContentBase* FindDefinition(const std::string& contentType) const;

  /// The common first step of every open: makes the defined view of the params' id the active
  /// one and listens to its Opened and Closed. Null (with a warning) for missing params or an
  /// undefined id. It does not check whether another view is active.
  virtual ContentBase* Initialize(std::shared_ptr<ContentParams> params);
  /// The base part of every close: raises Closing while a view is active.
  virtual void Close();
  /// Opens again the active content when it has the id (nothing in the game calls these).
  virtual void UpdateContent(const std::string& contentType);
  virtual void UpdateContent(std::shared_ptr<ContentParams> params);
  /// The active view reported that it finished opening.
  virtual void ContentOpened();
  /// The active view reported that it closed: the manager empties, then raises Closed.
  virtual void ContentClosed(bool isSuccess);

  /// Runs `action` once the active content has closed, one physics step (real time) after the
  /// close completed; at once when nothing is active. An empty action keeps the one kept before.
  void CloseAndDo(std::function<void()> action);
  /// A view is active and has that id.
  [[nodiscard]] bool CompareActiveContentType(const std::string& contentType) const;

  /// The active content's params and view; null when none is.
  [[nodiscard]] const std::shared_ptr<ContentParams>& ActiveParams() const { return _activeParams; }
  [[nodiscard]] ContentBase* ActiveView() const { return _activeView.Get(); }
  /// The active content's id; empty when none is.
  [[nodiscard]] std::string ActiveContentType() const {
    return _activeParams != nullptr ? _activeParams->ContentType : std::string();
  }

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  ContentManagerBase() = default;
  ContentManagerBase(const ContentManagerBase& other);

  /// Raises ActiveContentTypeChanged for `contentType`.
  static void RaiseActiveContentTypeChanged(const std::string& contentType);
  /// Drops the active content without raising anything.
  void ClearActive();

  QorLog Log{"ContentManagerBase", DebugLevels::Info};

 private:
  void OnPreviousContentClosed(const std::string& contentType);
  void StopListening(ContentBase& view);

  std::unordered_map<std::type_index, std::string> _typeDictionary;
  std::shared_ptr<ContentParams> _activeParams;
  engine::Handle<ContentBase> _activeView;
  std::function<void()> _doAfterCloseAction;

  ENGINE_STATIC_RESET(ContentManagerBase, ResetStatics);
};

template <class T>
T* ContentManagerBase::GetDefinition() const {
  const auto found = _typeDictionary.find(std::type_index(typeid(T)));
  if (found == _typeDictionary.end()) return nullptr;
  ContentBase* view = FindDefinition(found->second);
  if (view == nullptr) return nullptr;
  T* typed = dynamic_cast<T*>(view);
  if (typed == nullptr) Log.Error("The view of " + found->second + " is no " + std::string(T::kTypeName) + "!");
  return typed;
}

}  // namespace airport
