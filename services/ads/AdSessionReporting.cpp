// The binding of the session reporting the ads layer reports to.
#include "services/ads/AdSessionReporting.h"

#include "engine/core/StaticReset.h"

namespace airport::QorAdSessionReporting {
namespace {

// The client's reporting service is process-wide like the client itself; this is its binding.
AdSessionReporting*& Slot() {
  static AdSessionReporting* bound = nullptr;
  return bound;
}

void Unbind() { Slot() = nullptr; }
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset("QorAdSessionReporting", &Unbind);

}  // namespace

AdSessionReporting* Get() { return Slot(); }
void Bind(AdSessionReporting* reporting) { Slot() = reporting; }

}  // namespace airport::QorAdSessionReporting
