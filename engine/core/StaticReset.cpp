#include "engine/core/StaticReset.h"

#include <algorithm>

namespace engine {
namespace {

struct Entry {
  std::string name;
  StaticResetHook hook;
};

// Built on first use, so registrations from any static initialiser find it ready.
std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

bool RegisterStaticReset(std::string_view name, StaticResetHook hook) {
  std::vector<Entry>& entries = Registry();
  if (hook == nullptr) return true;
  const bool known = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.hook == hook; });
  if (!known) entries.push_back(Entry{std::string(name), hook});
  return true;
}

void ResetAllStatics() {
  // By index: a hook may register another one, which then runs in this pass too.
  for (std::size_t i = 0; i < Registry().size(); ++i) Registry()[i].hook();
}

std::vector<std::string> RegisteredStaticResets() {
  std::vector<std::string> names;
  for (const Entry& e : Registry()) names.push_back(e.name);
  return names;
}

}  // namespace engine
