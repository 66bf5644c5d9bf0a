/*
 * Shows one league's state by switching four images on or off. SetState is the single place that
 * does so, and it remembers the state for State().
 */
#include "progression/league/LeaderboardLeagueIndicatorElement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace airport {
namespace {

// An image that is not assigned is skipped, so a cup may leave some of them out.
void Show(const engine::Handle<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(shown);
}

}  // namespace

void LeaderboardLeagueIndicatorElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_background", _background);
  engine::Field(v, "_outerFrame", _outerFrame);
  engine::Field(v, "_disabledCupImage", _disabledCupImage);
  engine::Field(v, "_enabledCupImage", _enabledCupImage);
  engine::Field(v, "LeagueName", LeagueName);
}

void LeaderboardLeagueIndicatorElement::SetState(LeagueIndicatorState state) {
  _state = state;
  // Hiding all four first makes the result independent of the previous state: going from Current
  // to Passed drops the background and the outer frame.
  for (const auto* image : {&_background, &_outerFrame, &_disabledCupImage, &_enabledCupImage}) Show(*image, false);
  switch (state) {
    case LeagueIndicatorState::Locked: Show(_disabledCupImage, true); break;
    case LeagueIndicatorState::Current:
      Show(_background, true);
      Show(_enabledCupImage, true);
      Show(_outerFrame, true);
      break;
    case LeagueIndicatorState::Passed: Show(_enabledCupImage, true); break;
  }
}

}  // namespace airport
