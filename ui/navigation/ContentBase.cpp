/*
 * Takes a view through opening and closing and reports each stage. Open stores the params and
 * activates the object, while Close only announces and deactivates it; OnOpened and OnClosed are
 * separate calls that mark the end of a transition. Both raise their event before the caller's
 * callback.
 */
#include "ui/navigation/ContentBase.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace airport {

// Params, callbacks and the outcome are not copied, so the copy starts as a view never opened.
ContentBase::ContentBase(const ContentBase& other)
    : engine::Component(other),
      ContentType(other.ContentType),
      OpeningAudioClip(other.OpeningAudioClip),
      ClosingAudioClip(other.ClosingAudioClip) {}

void ContentBase::Initialize(std::shared_ptr<ContentParams> params) {
  Params = std::move(params);
  // Null params are kept as null, but the callbacks and id of the previous open stay in place.
  if (Params == nullptr) return;
  OpenCallback = Params->OpenCallback;
  CloseCallback = Params->CloseCallback;
  ContentType = Params->ContentType;
}

void ContentBase::Activate() {
  GetGameObject().SetActive(true);
  Opening.Raise();
}

void ContentBase::Open(std::shared_ptr<ContentParams> params) {
  Initialize(std::move(params));
  Activate();
}

void ContentBase::UpdateContent(std::shared_ptr<ContentParams> params) { Initialize(std::move(params)); }

void ContentBase::Close() {
  Closing.Raise();
  GetGameObject().SetActive(false);
}

void ContentBase::OnOpened() {
  Opened.Raise();
  if (OpenCallback) OpenCallback();
}

void ContentBase::OnClosed() {
  // Read once, so that listeners and the callback get the same outcome even if a listener changes
  // IsSuccess.
  const bool success = IsSuccess;
  Closed.Raise(success);
  if (CloseCallback) CloseCallback(success);
}

bool ContentBase::UpdateView(std::shared_ptr<ContentParams> params) {
  UpdateContent(std::move(params));
  return true;
}

void ContentBase::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  engine::Field(v, "ContentType", ContentType);
  engine::Field(v, "OpeningAudioClip", OpeningAudioClip);
  engine::Field(v, "ClosingAudioClip", ClosingAudioClip);
}

}  // namespace airport
