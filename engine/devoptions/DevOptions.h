// Registry of developer options: pages of ordered categories of values and actions, for a panel.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class World;

#ifdef NDEBUG
inline constexpr bool kDevelopmentBuild = false;
#else
inline constexpr bool kDevelopmentBuild = true;
#endif

enum class DevEntryKind { Text, Int, Float, Bool, Action };
using DevValue = std::variant<std::string, int, float, bool>;

/// One entry of a page. Values are read (and written, when a setter is given) at the moment the
/// panel asks; actions are buttons.
struct DevEntry {
  std::string category;  ///< empty: no category
  std::string label;
  DevEntryKind kind = DevEntryKind::Text;
  std::function<DevValue()> getter;
  std::function<void(const DevValue&)> setter;  ///< empty: read-only
  std::function<void()> action;
  [[nodiscard]] bool IsEditable() const { return static_cast<bool>(setter); }
};

/// Off (release builds by default) it keeps nothing: registrations are ignored, so no getter or
/// action of the game is held, and the panel sees no page. Entries registered with an owner go
/// when the owner is destroyed. Exceptions from getters, setters and actions are logged as
/// exceptions and play goes on.
class DevOptions final : public EngineSystem {
 public:
  /// Adds entries to one page, in order; Category() starts a new category.
  class PageBuilder {
   public:
    PageBuilder& Category(std::string name);
    PageBuilder& Text(std::string label, std::function<std::string()> get, std::function<void(std::string)> set = {});
    PageBuilder& Int(std::string label, std::function<int()> get, std::function<void(int)> set = {});
    PageBuilder& Float(std::string label, std::function<float()> get, std::function<void(float)> set = {});
    PageBuilder& Bool(std::string label, std::function<bool()> get, std::function<void(bool)> set = {});
    PageBuilder& Action(std::string label, std::function<void()> run);

   private:
    friend class DevOptions;
    PageBuilder(DevOptions* owner, std::size_t page) : options_(owner), page_(page) {}
    PageBuilder& Add(DevEntry e);
    DevOptions* options_;  // null when disabled
    std::size_t page_;
    std::string category_;
  };

  explicit DevOptions(World& world, bool enabled = kDevelopmentBuild);
  static DevOptions& Of(World& world);

  [[nodiscard]] bool IsEnabled() const { return enabled_; }
  /// A new page, or more entries for an existing page of that name.
  PageBuilder Page(std::string name, const Object* owner = nullptr);
  void RemovePage(std::string_view name);

  // ---- the panel's side -----------------------------------------------------------------
  [[nodiscard]] std::vector<std::string> Pages() const;
  /// Categories of a page in the order first used.
  [[nodiscard]] std::vector<std::string> Categories(std::string_view page) const;
  /// Entries of a page grouped by category (in category order), each group in registration order.
  [[nodiscard]] std::vector<const DevEntry*> Entries(std::string_view page) const;
  [[nodiscard]] const DevEntry* Find(std::string_view page, std::string_view category, std::string_view label) const;
  [[nodiscard]] std::optional<DevValue> Read(std::string_view page, std::string_view category, std::string_view label);
  /// The value as the panel shows it ("12", "0.5", "true", the text).
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view page, std::string_view category,
                                                    std::string_view label);
  /// False when there is no such editable value or the value is of another kind.
  bool Write(std::string_view page, std::string_view category, std::string_view label, const DevValue& value);
  /// Parses panel input for the entry's kind; false (logged) when it does not parse.
  bool WriteText(std::string_view page, std::string_view category, std::string_view label, std::string_view text);
  /// Runs an action entry; false when there is none.
  bool Invoke(std::string_view page, std::string_view category, std::string_view label);

 private:
  struct PageData {
    std::string name;
    std::shared_ptr<const ObjectLife> owner;
    std::vector<DevEntry> entries;
  };
  [[nodiscard]] const PageData* FindPage(std::string_view name) const;
  void DropDead();
  template <class Fn>
  bool Guarded(const DevEntry& e, const char* what, Fn&& fn);

  World& world_;
  bool enabled_;
  std::vector<PageData> pages_;
};

[[nodiscard]] std::string DevValueText(const DevValue& v);

}  // namespace engine
