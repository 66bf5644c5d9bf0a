/*
 * Scales the bubble in whenever its object is enabled and keeps the last text beside the label
 * that draws it, until Disabled stops the tween and deactivates the object.
 */
#include "minigames/ragdoll/TextBubbleBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void TextBubbleBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_bubbleText", _bubbleText);
}

void TextBubbleBehaviour::OnEnable() {
  GetTransform().SetLocalScale(engine::Vector3{0, 0, 0});
  engine::TweenScale(GetTransform(), engine::Vector3{0.3f, 0.3f, 0.3f}, 0.2f);
}

void TextBubbleBehaviour::SetText(const std::string& text) {
  _text = text;
  // The text is kept even when no label is bound, so GetText still returns it.
  if (engine::Text* label = _bubbleText.Get()) label->SetText(text);
}

void TextBubbleBehaviour::Disabled() {
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform());
  GetGameObject().SetActive(false);
}

}  // namespace airport
