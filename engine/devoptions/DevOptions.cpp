/*
 * Keeps named pages of developer options, whose entries hold callbacks that read, write or run
 * something in the game. A page is filled through a PageBuilder, which stamps each entry with the
 * current category, and is later addressed by page, category and label. Reading, writing and
 * invoking look the entry up, copy it and run its callback under a guard that logs exceptions
 * instead of passing them on. A page may be tied to an owner object: once that is dead the lookups
 * skip the page, and the next request for a page erases it.
 */
#include "engine/devoptions/DevOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>

#include "engine/core/World.h"

namespace engine {

std::string DevValueText(const DevValue& v) {
  struct Visitor {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      // Six significant digits, without trailing zeros: 1.0 prints as "1" and 1234567 as
      // "1.23457e+06", so large or fine values don't survive a trip through text exactly.
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
      return buf;
    }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
  };
  return std::visit(Visitor{}, v);
}

// ---- PageBuilder -------------------------------------------------------------------------

DevOptions::PageBuilder& DevOptions::PageBuilder::Category(std::string name) {
  // Holds for the entries added after this call; earlier ones keep the category they were given.
  category_ = std::move(name);
  return *this;
}

DevOptions::PageBuilder& DevOptions::PageBuilder::Add(DevEntry e) {
  // A builder from disabled options has no target, so whole chains of calls run and add nothing.
  if (!options_) return *this;
  e.category = category_;
  // The page is found by index, which still holds when pages_ grows and moves its elements.
  // Removing an earlier page shifts the indexes, so finish a chain before pages are removed.
  options_->pages_[page_].entries.push_back(std::move(e));
  return *this;
}

DevOptions::PageBuilder& DevOptions::PageBuilder::Text(std::string label, std::function<std::string()> get,
                                                       std::function<void(std::string)> set) {
  DevEntry e;
  e.label = std::move(label);
  e.kind = DevEntryKind::Text;
  // A missing getter reads as an empty value, not as a failure. The other kinds do the same with 0
  // or false.
  e.getter = [g = std::move(get)]() -> DevValue { return g ? g() : std::string(); };
  // Without a set function the setter stays empty, which is what makes an entry read-only for
  // Write. std::get throws on another type, so Write compares kind and value first.
  if (set) e.setter = [s = std::move(set)](const DevValue& v) { s(std::get<std::string>(v)); };
  return Add(std::move(e));
}

DevOptions::PageBuilder& DevOptions::PageBuilder::Int(std::string label, std::function<int()> get,
                                                      std::function<void(int)> set) {
  DevEntry e;
  e.label = std::move(label);
  e.kind = DevEntryKind::Int;
  e.getter = [g = std::move(get)]() -> DevValue { return g ? g() : 0; };
  if (set) e.setter = [s = std::move(set)](const DevValue& v) { s(std::get<int>(v)); };
  return Add(std::move(e));
}

DevOptions::PageBuilder& DevOptions::PageBuilder::Float(std::string label, std::function<float()> get,
                                                        std::function<void(float)> set) {
  DevEntry e;
  e.label = std::move(label);
  e.kind = DevEntryKind::Float;
  e.getter = [g = std::move(get)]() -> DevValue { return g ? g() : 0.0f; };
  if (set) e.setter = [s = std::move(set)](const DevValue& v) { s(std::get<float>(v)); };
  return Add(std::move(e));
}

DevOptions::PageBuilder& DevOptions::PageBuilder::Bool(std::string label, std::function<bool()> get,
                                                       std::function<void(bool)> set) {
  DevEntry e;
  e.label = std::move(label);
  e.kind = DevEntryKind::Bool;
  e.getter = [g = std::move(get)]() -> DevValue { return g ? g() : false; };
  if (set) e.setter = [s = std::move(set)](const DevValue& v) { s(std::get<bool>(v)); };
  return Add(std::move(e));
}

// An action gets neither getter nor setter, so Read and Write both turn it down and only Invoke
// reaches it.
DevOptions::PageBuilder& DevOptions::PageBuilder::Action(std::string label, std::function<void()> run) {
  DevEntry e;
  e.label = std::move(label);
  e.kind = DevEntryKind::Action;
  e.action = std::move(run);
  return Add(std::move(e));
}

// ---- DevOptions ----------------------------------------------------------------------------

DevOptions::DevOptions(World& world, bool enabled) : world_(world), enabled_(enabled) {}

DevOptions& DevOptions::Of(World& world) {
  // An existing system is returned as it stands, so one that needs its own enabled flag must be
  // added before the first call here.
  if (auto* s = world.GetSystem<DevOptions>()) return *s;
  return world.AddSystem<DevOptions>(world);
}

DevOptions::PageBuilder DevOptions::Page(std::string name, const Object* owner) {
  if (!enabled_) return PageBuilder(nullptr, 0);
  // Dead pages go first; otherwise a new owner using the same name would be given the old page,
  // with callbacks that may refer to the dead object.
  DropDead();
  // A page that already exists is extended and keeps its first owner; the owner passed now is
  // ignored.
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].name == name) return PageBuilder(this, i);
  // With a null owner the page has no life to follow and stays until RemovePage.
  pages_.push_back(PageData{std::move(name), owner ? owner->Life() : nullptr, {}});
  return PageBuilder(this, pages_.size() - 1);
}

void DevOptions::RemovePage(std::string_view name) {
  std::erase_if(pages_, [&](const PageData& p) { return p.name == name; });
}

void DevOptions::DropDead() {
  std::erase_if(pages_, [](const PageData& p) { return p.owner && !p.owner->alive; });
}

// Being const, this can't erase dead pages and skips them instead, so they vanish from lookups at
// once, before DropDead has run.
const DevOptions::PageData* DevOptions::FindPage(std::string_view name) const {
  for (const PageData& p : pages_)
    if (p.name == name && (!p.owner || p.owner->alive)) return &p;
  return nullptr;
}

std::vector<std::string> DevOptions::Pages() const {
  std::vector<std::string> out;
  for (const PageData& p : pages_)
    if (!p.owner || p.owner->alive) out.push_back(p.name);
  return out;
}

// Categories come in order of first appearance, each once; an unknown page gives an empty list.
std::vector<std::string> DevOptions::Categories(std::string_view page) const {
  std::vector<std::string> out;
  if (const PageData* p = FindPage(page))
    for (const DevEntry& e : p->entries)
      if (std::find(out.begin(), out.end(), e.category) == out.end()) out.push_back(e.category);
  return out;
}

// Groups the entries by category and keeps their order within each: A1, B1, A2 comes out as A1,
// A2, B1. The pointers refer into the page's own vector, so they hold only until entries are added
// or pages change.
std::vector<const DevEntry*> DevOptions::Entries(std::string_view page) const {
  std::vector<const DevEntry*> out;
  const PageData* p = FindPage(page);
  if (!p) return out;
  for (const std::string& c : Categories(page))
    for (const DevEntry& e : p->entries)
      if (e.category == c) out.push_back(&e);
  return out;
}

const DevEntry* DevOptions::Find(std::string_view page, std::string_view category, std::string_view label) const {
  const PageData* p = FindPage(page);
  if (!p) return nullptr;
  // With duplicate labels in one category the first one added wins.
  for (const DevEntry& e : p->entries)
    if (e.category == category && e.label == label) return &e;
  return nullptr;
}

// Returns true only if fn ran to its end. The what text names the attempted step in the log.
template <class Fn>
bool DevOptions::Guarded(const DevEntry& e, const char* what, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& ex) {
    world_.GetLog().Exception(std::string("Developer option '") + e.label + "' " + what + ": " + ex.what());
  } catch (...) {
    world_.GetLog().Exception(std::string("Developer option '") + e.label + "' " + what + ": unknown exception");
  }
  return false;
}

std::optional<DevValue> DevOptions::Read(std::string_view page, std::string_view category, std::string_view label) {
  const DevEntry* e = Find(page, category, label);
  if (!e || e->kind == DevEntryKind::Action || !e->getter) return std::nullopt;
  const DevEntry entry = *e;  // the call may change the pages
  std::optional<DevValue> v;
  // If the getter throws, v stays empty, so the caller sees the same nullopt as for an entry that
  // doesn't exist.
  Guarded(entry, "read", [&] { v = entry.getter(); });
  return v;
}

std::optional<std::string> DevOptions::ReadText(std::string_view page, std::string_view category,
                                                std::string_view label) {
  std::optional<DevValue> v = Read(page, category, label);
  if (!v) return std::nullopt;
  return DevValueText(*v);
}

bool DevOptions::Write(std::string_view page, std::string_view category, std::string_view label,
                       const DevValue& value) {
  const DevEntry* e = Find(page, category, label);
  if (!e || !e->setter) return false;
  // The types must match exactly, with no conversion: an int offered to a Float entry is refused.
  const bool kindMatches = (e->kind == DevEntryKind::Text && std::holds_alternative<std::string>(value)) ||
                           (e->kind == DevEntryKind::Int && std::holds_alternative<int>(value)) ||
                           (e->kind == DevEntryKind::Float && std::holds_alternative<float>(value)) ||
                           (e->kind == DevEntryKind::Bool && std::holds_alternative<bool>(value));
  if (!kindMatches) return false;
  // The setter may change the pages too, and without the copy that could destroy the function
  // while it runs.
  const DevEntry entry = *e;
  return Guarded(entry, "write", [&] { entry.setter(value); });
}

bool DevOptions::WriteText(std::string_view page, std::string_view category, std::string_view label,
                           std::string_view text) {
  const DevEntry* e = Find(page, category, label);
  // Checked before parsing, so an unknown or read-only entry returns false without a warning about
  // its text.
  if (!e || !e->setter) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  switch (e->kind) {
    case DevEntryKind::Text: return Write(page, category, label, std::string(text));
    case DevEntryKind::Int: {
      int i = 0;
      const auto r = std::from_chars(first, last, i);
      // The whole text must be consumed: "12x" parses as 12 but stops at the x and is rejected.
      // Empty text, a leading space or plus sign, and a number out of range fail as well.
      if (r.ec == std::errc() && r.ptr == last) return Write(page, category, label, i);
      break;
    }
    case DevEntryKind::Float: {
      float f = 0;
      const auto r = std::from_chars(first, last, f);
      if (r.ec == std::errc() && r.ptr == last) return Write(page, category, label, f);
      break;
    }
    case DevEntryKind::Bool:
      // Only these exact spellings count, so "True" ends at the warning.
      if (text == "true" || text == "1") return Write(page, category, label, true);
      if (text == "false" || text == "0") return Write(page, category, label, false);
      break;
    case DevEntryKind::Action: return false;
  }
  // Reached only when the text didn't parse. No callback has run by then, so e still points at a
  // live entry.
  world_.GetLog().Warning("Developer option '" + e->label + "': '" + std::string(text) + "' is not a valid value");
  return false;
}

bool DevOptions::Invoke(std::string_view page, std::string_view category, std::string_view label) {
  const DevEntry* e = Find(page, category, label);
  if (!e || e->kind != DevEntryKind::Action || !e->action) return false;
  const DevEntry entry = *e;  // the action may remove its own page
  // The result is dropped on purpose: true from Invoke means the action was found and started,
  // even if it threw and was logged.
  Guarded(entry, "action", [&] { entry.action(); });
  return true;
}

}  // namespace engine
