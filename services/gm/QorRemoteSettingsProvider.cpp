// Deliveries of remote settings and their completion one physics step length later.
#include "services/gm/QorRemoteSettingsProvider.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

namespace {
// Takes each delivery of settings through two stages, and separately turns JSON list elements into
// typed values. SetRemoteSettingsReceived stores the result, tells the listeners at once and
// starts CompleteInitialization, which waits and then raises Initialized; DoAfterInitialized hangs
// on that second event. The Convert overloads serve GetArray, which calls them per element and
// skips an element when they answer false. They write their output only on success.
constexpr std::string_view kInitializationKey = "gmRemoteSettingsInitialization";
}

void QorRemoteSettingsProvider::SetRemoteSettingsReceived(bool isSuccess) {
  // Stored before the event is raised: RemoteVariable::Update runs inside it, reads this flag and
  // would skip the delivery if it were still false.
  isRemoteSettingsReceived_ = isSuccess;
  RemoteSettingsReceived.Raise(isSuccess);
  // The provider must be owned by a shared_ptr; otherwise the weak reference is empty and the
  // routine ends without raising Initialized.
  engine::Routine routine = CompleteInitialization(weak_from_this(), isSuccess);
  if (!CoroutineController::StartCoroutine(std::move(routine), kInitializationKey)) {
    log_.Debug("Initialization step is already pending");
  }
}

engine::Routine QorRemoteSettingsProvider::CompleteInitialization(std::weak_ptr<QorRemoteSettingsProvider> self,
                                                                  bool isSuccess) {
  engine::World* world = engine::World::Current();
  const double step = world != nullptr ? world->Time().fixedDeltaTime : 0.02;
  co_yield engine::WaitForSeconds(step);
  // The weak reference lets the provider be destroyed during the wait; the routine then just ends.
  std::shared_ptr<QorRemoteSettingsProvider> provider = self.lock();
  if (!provider) co_return;
  provider->isInitialized_ = true;
  provider->Initialized.Raise(isSuccess);
}

// The success flag is ignored, so the action also runs after a delivery that brought nothing. An
// empty action is dropped.
void QorRemoteSettingsProvider::DoAfterInitialized(std::function<void()> action) {
  if (!action) return;
  if (isInitialized_) {
    action();
    return;
  }
  // A one-shot handler: it takes itself off before running the action.
  auto connection = std::make_shared<engine::Connection>();
  *connection = Initialized.Add([connection, action = std::move(action)](bool) {
    connection->Disconnect();
    action();
  });
}

// Puts back the two flags only: subscriptions stay, and a later DoAfterInitialized waits for
// Initialized again.
void QorRemoteSettingsProvider::ResetDeliveries() {
  isInitialized_ = false;
  isRemoteSettingsReceived_ = false;
}

namespace remote_settings_detail {
namespace {

template <class I>
bool ToInteger(const engine::JsonValue& v, I& out) {
  using Limits = std::numeric_limits<I>;
  if (v.is_number_integer()) {
    const auto x = v.get<std::int64_t>();
    if (x < static_cast<std::int64_t>(Limits::min()) || x > static_cast<std::int64_t>(Limits::max())) return false;
    out = static_cast<I>(x);
    return true;
  }
  if (v.is_number_unsigned()) {
    const auto x = v.get<std::uint64_t>();
    if (x > static_cast<std::uint64_t>(Limits::max())) return false;
    out = static_cast<I>(x);
    return true;
  }
  if (v.is_number_float()) {
    // Half-way values round to even, as the standard numeric conversions do.
    const double r = std::nearbyint(v.get<double>());
    // Minus the minimum is 2^31 or 2^63, exact as a double. The 64-bit maximum would round up to
    // 2^63, so comparing against it with ">" would let 2^63 through to an overflowing cast.
    if (!std::isfinite(r) || r < static_cast<double>(Limits::min()) || r >= -static_cast<double>(Limits::min())) {
      return false;
    }
    out = static_cast<I>(r);
    return true;
  }
  if (v.is_boolean()) {
    out = v.get<bool>() ? 1 : 0;
    return true;
  }
  if (v.is_string()) {
    // Texts follow a different rule per width: "1,000" or "1000.0" gives a 64-bit 1000 but no
    // 32-bit value. A fraction such as "1.5" is refused for both, while the number 1.5 rounds to
    // 2.
    if constexpr (sizeof(I) == 4) {
      std::optional<std::int32_t> parsed = RemoteValueText::ParseInt(v.get_ref<const std::string&>());
      if (!parsed) return false;
      out = *parsed;
      return true;
    } else {
      std::optional<double> parsed = RemoteValueText::ParseDouble(v.get_ref<const std::string&>());
      if (!parsed || std::trunc(*parsed) != *parsed) return false;
      // Goes round again as a JSON float, so the range check above covers texts too.
      return ToInteger(engine::JsonValue(*parsed), out);
    }
  }
  return false;
}

template <class F>
bool ToReal(const engine::JsonValue& v, F& out) {
  if (v.is_number()) {
    // Tested after narrowing, because 1e308 is finite as a double but not as a float.
    const auto x = static_cast<F>(v.get<double>());
    if (!std::isfinite(x)) return false;
    out = x;
    return true;
  }
  if (v.is_boolean()) {
    out = v.get<bool>() ? F{1} : F{0};
    return true;
  }
  if (v.is_string()) {
    std::optional<double> parsed = RemoteValueText::ParseDouble(v.get_ref<const std::string&>());
    if (!parsed) return false;
    const auto x = static_cast<F>(*parsed);
    if (!std::isfinite(x)) return false;
    out = x;
    return true;
  }
  return false;
}

}  // namespace

bool Convert(const engine::JsonValue& v, std::int32_t& out) { return ToInteger(v, out); }
bool Convert(const engine::JsonValue& v, std::int64_t& out) { return ToInteger(v, out); }
bool Convert(const engine::JsonValue& v, float& out) { return ToReal(v, out); }
bool Convert(const engine::JsonValue& v, double& out) { return ToReal(v, out); }

bool Convert(const engine::JsonValue& v, bool& out) {
  if (v.is_boolean()) {
    out = v.get<bool>();
    return true;
  }
  if (v.is_number()) {
    out = v.get<double>() != 0.0;
    return true;
  }
  // The text "1" is refused here, though the number 1 reads as true.
  if (v.is_string()) {
    std::optional<bool> parsed = RemoteValueText::ParseBool(v.get_ref<const std::string&>());
    if (!parsed) return false;
    out = *parsed;
    return true;
  }
  return false;
}

bool Convert(const engine::JsonValue& v, std::string& out) {
  std::optional<std::string> text = RemoteValueText::TextOf(v);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

}  // namespace remote_settings_detail
}  // namespace airport
