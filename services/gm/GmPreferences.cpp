// The services SDK's access to the plain preference area.
#include "services/gm/GmPreferences.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace airport::GmPreferences {
namespace {

// Forwards preference reads and writes to the plain area of one bound store, a pointer shared by
// the whole process and not owned. Each function fetches the area anew through Plain(), so binding
// or unbinding a store takes effect with the next call.
engine::PreferenceStore* bound = nullptr;

// Passes the store's answer through and names just the key in the warning. Callers test the area
// first, so a write without a store returns false with no warning.
bool Report(bool ok, std::string_view key) {
  if (!ok) engine::Debug::LogWarning("Preference '" + std::string(key) + "' could not be written");
  return ok;
}

}  // namespace

void UseStore(engine::PreferenceStore* store) { bound = store; }

engine::PreferenceStore* Store() { return bound; }

engine::PreferenceArea* Plain() { return bound == nullptr ? nullptr : &bound->Plain(); }

bool HasKey(std::string_view key) {
  engine::PreferenceArea* area = Plain();
  return area != nullptr && area->HasKey(key);
}

bool IsMissing(std::string_view key) {
  engine::PreferenceArea* area = Plain();
  // Not the opposite of HasKey: a damaged entry answers false to both questions.
  return area == nullptr || area->Get(key).Missing();
}

std::int32_t GetInt(std::string_view key, std::int32_t fallback) {
  engine::PreferenceArea* area = Plain();
  return area == nullptr ? fallback : area->GetInt(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
  engine::PreferenceArea* area = Plain();
  return area == nullptr ? fallback : area->GetFloat(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
  engine::PreferenceArea* area = Plain();
  // The fallback is copied into the result, so the returned text does not depend on how long the
  // caller's view lives.
  return area == nullptr ? std::string(fallback) : area->GetString(key, fallback);
}

bool SetInt(std::string_view key, std::int32_t value) {
  engine::PreferenceArea* area = Plain();
  return area != nullptr && Report(area->SetInt(key, value), key);
}

bool SetFloat(std::string_view key, float value) {
  engine::PreferenceArea* area = Plain();
  return area != nullptr && Report(area->SetFloat(key, value), key);
}

bool SetString(std::string_view key, std::string_view value) {
  engine::PreferenceArea* area = Plain();
  return area != nullptr && Report(area->SetString(key, value), key);
}

bool DeleteKey(std::string_view key) {
  engine::PreferenceArea* area = Plain();
  return area != nullptr && Report(area->DeleteKey(key), key);
}

}  // namespace airport::GmPreferences
