// Reporting of content checks: one problem line per failed rule.
#include "engine/core/ContentCheck.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

std::string ContentProblem::Line() const {
  std::string line = "Content '" + file + "': object '" + object + "': rule '" + rule + "' failed";
  if (!detail.empty()) line += ": " + detail;
  return line;
}

ContentCheck::ContentCheck(std::string file, std::span<GameObject* const> roots, Sink sink)
    : file_(std::move(file)), roots_(roots), sink_(std::move(sink)) {}

// A depth-first walk that visits a parent before its children; objects on the stack are still
// waiting for their visit.
void ContentCheck::ForEachObject(const std::function<bool(GameObject&)>& fn) const {
  // An explicit stack: content hierarchies are bounded, but a check must not be the deep recursion.
  std::vector<Transform*> stack;
  // Pushed in reverse so the first root is popped first; null roots are skipped.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
    if (*it) stack.push_back(&(*it)->GetTransform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // False ends the whole walk, including the remaining roots, not just this subtree.
    if (!fn(t->GetGameObject())) return;
    const auto& children = t->Children();
    // Reversed again: for A with children B and C, C goes in below B, giving A, B, C.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

void ContentCheck::Fail(const GameObject& object, std::string_view rule, std::string_view detail) {
  // Counted even when there is no sink to receive the problem.
  ++failures_;
  if (sink_) sink_(ContentProblem{file_, PathOf(object), std::string(rule), std::string(detail)});
}

void ContentCheck::Fail(const Component& component, std::string_view rule, std::string_view detail) {
  Fail(component.GetGameObject(), rule, detail);
}

std::string ContentCheck::PathOf(const GameObject& object) {
  std::string path = object.Name();
  // Climbs to the root, growing the path at the front: "Desk 3", "Desks/Desk 3", "Level/Desks/Desk
  // 3".
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

}  // namespace engine
