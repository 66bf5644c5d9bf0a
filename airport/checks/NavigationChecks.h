// The level-content rules of the screens the main scene places for the navigation.
#pragma once

#include "engine/core/ContentCheck.h"

namespace airport {

/// Checks the main scene's navigation. Each failed rule is one problem line naming the file and the
/// object: every content id of the game has exactly one view in the "Default" definitions of its
/// manager (panels, popups or overlays), of that manager's view kind, inactive at load and under its
/// own id; an id with a screen of its own (the no-internet popup, the overlays, ...) holds that
/// screen; a screen class of its own stands under one id only (the navigation's plain view classes
/// stand in for any number of screens); the welcome-back popup has one row per airport, each naming
/// its airport by code, with its buttons and a Go button that travels there; a league table has
/// leagues that start at 1 or more and gain 0 <= min <= max places, a cup per league, three rows or
/// more and flags with a default and the player's; the fade is active at load.
void CheckNavigationContent(engine::ContentCheck& check);

}  // namespace airport
