// The screens' static controllers the platform starts once per run, before the first scene loads.
#pragma once

namespace airport::UiStartup {

/// Starts the ad screens' controller and the common screens' controller (each listens to the
/// services from then on). Call it with the world running, before its first scene is loaded.
/// Later calls do nothing.
void BeforeFirstSceneLoad();

}  // namespace airport::UiStartup
