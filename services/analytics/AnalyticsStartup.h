// The static services the platform starts once per run, after the first scene has loaded.
#pragma once

namespace airport::AnalyticsStartup {

/// Starts the social-network connector and creates the review prompt's remote variables. Call it
/// once the first scene's components were created and before they start (right after the boot
/// scene's load, before the first frame). Later calls do nothing.
void AfterFirstSceneLoad();

}  // namespace airport::AnalyticsStartup
