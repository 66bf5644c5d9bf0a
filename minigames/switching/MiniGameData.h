// One game of the level as the switch knows it: its root object and its component.
#pragma once

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "minigames/switching/MiniGame.h"

namespace airport {

/// Level content. The root is active only while its game is shown.
struct MiniGameData {
  MiniGameData() = default;
  MiniGameData(engine::Handle<engine::GameObject> go, engine::Handle<MiniGame> game)
      : MiniGameGo(std::move(go)), miniGame(std::move(game)) {}

  engine::Handle<engine::GameObject> MiniGameGo;
  engine::Handle<MiniGame> miniGame;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "MiniGameGo", MiniGameGo);
    engine::Field(v, "miniGame", miniGame);
  }
};

}  // namespace airport
