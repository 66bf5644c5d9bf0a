// Ties the static state of the analytics connectors to the world they were started in.
#pragma once

namespace airport::AnalyticsRun {

/// Marks the running world as the one the connectors' statics belong to (once per world): when
/// that world ends, ResetAll runs, so a later world in the same process starts fresh and no
/// handler of an ended run is left on a static event. Does nothing when no world runs.
void Join();

/// Returns every static of the hub, the connectors, the crash reporting, the revenue tracker and
/// the review prompt to its state at process start, dropping their subscriptions to the ads
/// layer's static events.
void ResetAll();

}  // namespace airport::AnalyticsRun
