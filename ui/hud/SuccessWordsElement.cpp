/*
 * Plays a praise word as two chained tweens held in one member. ShootRandomWord grows the word,
 * and when that completes PopOut waits, shrinks and hides it. The caller's completion callback is
 * moved through both steps and runs at the end, about 0.5 + 1 + 0.5 = 2 seconds after the shot.
 */
#include "ui/hud/SuccessWordsElement.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"

namespace airport {

void SuccessWordsElement::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_successWord", _successWord); }

void SuccessWordsElement::Start() {
  if (engine::Text* word = _successWord.Get()) word->GetGameObject().SetActive(false);
}

void SuccessWordsElement::ShootRandomWord(std::function<void()> onStartAction, std::function<void()> onCompleteAction) {
  engine::Text* word = _successWord.Get();
  // Without a text nothing is played, and neither callback runs.
  if (word == nullptr) return;
  // The five words need an index from 0 to 4, so this relies on the upper bound being exclusive
  // and the list not being empty.
  const int index = GetWorld().Rng().Range(0, static_cast<int>(_successWords.size()));
  word->SetText(_successWords[static_cast<std::size_t>(index)]);
  engine::Transform& t = word->GetTransform();
  // Stopped before the scale is set to zero, so the old tween can't write over it.
  _successWordTween.Kill(false);
  t.SetLocalScale({0, 0, 0});
  word->GetGameObject().SetActive(true);
  engine::Handle<SuccessWordsElement> self(this);
  _successWordTween = engine::TweenScale(t, 1.0f, PopSeconds).SetEase(engine::Ease::OutBack);
  if (onStartAction) _successWordTween.OnStart(std::move(onStartAction));
  _successWordTween.OnComplete([self, done = std::move(onCompleteAction)]() mutable {
    if (SuccessWordsElement* e = self.Get()) e->PopOut(std::move(done));
  });
}

void SuccessWordsElement::PopOut(std::function<void()> onCompleteAction) {
  engine::Text* word = _successWord.Get();
  if (word == nullptr) return;
  engine::Handle<SuccessWordsElement> self(this);
  _successWordTween = engine::TweenScale(word->GetTransform(), 0.0f, PopSeconds)
                          .SetEase(engine::Ease::InBack)
                          .SetDelay(HoldSeconds)
                          .OnComplete([self, done = std::move(onCompleteAction)] {
                            // The caller's callback does not depend on the element still existing;
                            // only hiding the word does.
                            if (done) done();
                            if (SuccessWordsElement* e = self.Get())
                              if (engine::Text* w = e->_successWord.Get()) w->GetGameObject().SetActive(false);
                          });
}

}  // namespace airport
