// One league's cup above the league table: locked, current or passed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/league/LeagueIndicatorState.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace airport {

/// Locked shows the disabled cup; Current the background, the enabled cup and the outer frame;
/// Passed the enabled cup.
class LeaderboardLeagueIndicatorElement final : public engine::Component {
  ENGINE_COMPONENT(LeaderboardLeagueIndicatorElement, "LeaderboardLeagueIndicatorElement")

 public:
  void SetState(LeagueIndicatorState state);
  [[nodiscard]] LeagueIndicatorState State() const { return _state; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Image> _background;
  engine::Handle<engine::Image> _outerFrame;
  engine::Handle<engine::Image> _disabledCupImage;
  engine::Handle<engine::Image> _enabledCupImage;
  engine::Handle<engine::Text> LeagueName;

 private:
  LeagueIndicatorState _state = LeagueIndicatorState::Locked;
};

}  // namespace airport
