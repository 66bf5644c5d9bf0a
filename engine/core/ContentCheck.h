// Checks after load: what a content check sees of one loaded file and how it reports a failed rule.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

/// One failed rule of one loaded file.
struct ContentProblem {
  std::string file;    ///< below the content root, e.g. "Levels/Level_2.json"
  std::string object;  ///< names from the file's root down: "Level/Desks/Desk 3"
  std::string rule;    ///< short and fixed, e.g. "one active instance per singleton type"
  std::string detail;  ///< what was found; may be empty
  /// The problem line: Content '<file>': object '<object>': rule '<rule>' failed: <detail>
  [[nodiscard]] std::string Line() const;
};

/// Handed to the checks of one file right after it was built (a scene or a template), once per
/// load: values set, references resolved and dictionaries rebuilt. Scenes are checked once their
/// construction ended, templates (and scenes inspected by tools) before any handler could run.
/// Checks read what content set (fields, hierarchy, active flags) and report through Fail; each
/// failure becomes one problem line and fails the load for a program that tests its content.
class ContentCheck {
 public:
  using Sink = std::function<void(ContentProblem)>;
  ContentCheck(std::string file, std::span<GameObject* const> roots, Sink sink);

  [[nodiscard]] const std::string& File() const { return file_; }
  /// The file's roots: a scene's root objects in order, or a template's one root.
  [[nodiscard]] std::span<GameObject* const> Roots() const { return roots_; }
  /// Visits every object of the file (active or not), each root's tree in hierarchy order, until
  /// `fn` returns false.
  void ForEachObject(const std::function<bool(GameObject&)>& fn) const;

  /// Reports that `rule` fails at `object` (or at the component's object).
  void Fail(const GameObject& object, std::string_view rule, std::string_view detail = {});
  void Fail(const Component& component, std::string_view rule, std::string_view detail = {});
  [[nodiscard]] int Failures() const { return failures_; }

  /// Names from the root of the hierarchy down to `object`, '/'-separated.
  [[nodiscard]] static std::string PathOf(const GameObject& object);

 private:
  std::string file_;
  std::span<GameObject* const> roots_;
  Sink sink_;
  int failures_ = 0;
};

}  // namespace engine
