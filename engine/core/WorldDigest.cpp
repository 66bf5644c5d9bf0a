// The world's digest: one 64-bit hash of the state a deterministic run must reproduce.
#include <bit>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

// Word-at-a-time mixing with a final avalanche; the same on every platform and build type.
class Hasher {
 public:
  void Add(std::uint64_t v) {
    h_ ^= v + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2);
    h_ *= 0xff51afd7ed558ccdULL;
  }
  void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
  void Add(double d) { Add(std::bit_cast<std::uint64_t>(d)); }
  void Add(std::string_view s) {
    Add(static_cast<std::uint64_t>(s.size()));
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, s.data() + i, 8);
      Add(w);
    }
    if (i < s.size()) {
      std::uint64_t w = 0;
      std::memcpy(&w, s.data() + i, s.size() - i);
      Add(w);
    }
  }
  [[nodiscard]] std::uint64_t Value() const {
    std::uint64_t z = h_;
    z = (z ^ (z >> 33)) * 0xc4ceb9fe1a85ec53ULL;
    return z ^ (z >> 33);
  }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Where the target of a reference sits, independent of how many objects the world made before it:
// an object or live component of the digested trees by its number in hierarchy order (objects and
// their components in turn); anything else (a template, another scene) by its root's resource path,
// or the root's name when it is no resource, and its number in that root's tree.
class Places {
 public:
  using Resources = std::map<std::string, Handle<GameObject>, std::less<>>;
  explicit Places(const Resources& resources) : resources_(resources) {}

  void Number(const GameObject& go) { NumberInto(own_, ownCount_, go); }

  void Add(Hasher& h, const Object* target) {
    if (target == nullptr) {
      h.Add(std::uint64_t{0});
      return;
    }
    if (const auto it = own_.find(target); it != own_.end()) {
      h.Add(std::uint64_t{1});
      h.Add(it->second);
      return;
    }
    const auto* component = dynamic_cast<const Component*>(target);
    const GameObject* go = component != nullptr ? &component->GetGameObject() : dynamic_cast<const GameObject*>(target);
    if (go == nullptr) {
      h.Add(std::uint64_t{3});
      return;
    }
    const Transform* top = &go->GetTransform();
    while (top->Parent() != nullptr) top = top->Parent();
    const GameObject& root = top->GetGameObject();
    Tree& tree = trees_[&root];
    if (tree.numbers.empty()) {
      std::uint64_t n = 0;
      root.VisitTree(true, [&](const GameObject& each) {
        NumberInto(tree.numbers, n, each);
        return true;
      });
      tree.key = root.Name();
      for (const auto& [path, handle] : resources_)
        if (handle.Get() == &root) tree.key = path;
    }
    h.Add(std::uint64_t{2});
    h.Add(std::string_view(tree.key));
    const auto it = tree.numbers.find(target);
    h.Add(it != tree.numbers.end() ? it->second : ~std::uint64_t{0});
  }

 private:
  using Numbers = std::unordered_map<const Object*, std::uint64_t>;
  struct Tree {
    Numbers numbers;
    std::string key;
  };

  static void NumberInto(Numbers& numbers, std::uint64_t& n, const GameObject& go) {
    numbers.emplace(&go, n++);
    for (const auto& c : go.Components())
      if (c->IsAlive()) numbers.emplace(c.get(), n++);
  }

  const Resources& resources_;
  Numbers own_;
  std::uint64_t ownCount_ = 0;
  std::unordered_map<const GameObject*, Tree> trees_;
};

// Hashes the values of the serialised fields in visiting order; names are left out (they are the
// same for every instance of a type, whose name is hashed once).
class DigestVisitor final : public FieldVisitor {
 public:
  DigestVisitor(Hasher& h, Places& places) : h_(h), places_(places) {}
  void Bool(std::string_view, bool& v) override { h_.Add(std::uint64_t{v ? 1u : 0u}); }
  void Int(std::string_view, std::int32_t& v) override {
    h_.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
  }
  void Int64(std::string_view, std::int64_t& v) override { h_.Add(static_cast<std::uint64_t>(v)); }
  void Float(std::string_view, float& v) override { h_.Add(v); }
  void Double(std::string_view, double& v) override { h_.Add(v); }
  void String(std::string_view, std::string& v) override { h_.Add(std::string_view(v)); }
  void Vec2(std::string_view, Vector2& v) override {
    h_.Add(v.x);
    h_.Add(v.y);
  }
  void Vec3(std::string_view, Vector3& v) override { Add(v); }
  void Quat(std::string_view, Quaternion& q) override { Add(q); }
  void Colour(std::string_view, Color& c) override {
    h_.Add(c.r);
    h_.Add(c.g);
    h_.Add(c.b);
    h_.Add(c.a);
  }
  // A reference by its target's place (addresses and instance ids differ between runs); none reads as 0.
  void Reference(std::string_view, HandleBase& ref, const RefType&) override { places_.Add(h_, ref.RawGet()); }
  bool BeginList(std::string_view, std::size_t& count) override {
    h_.Add(static_cast<std::uint64_t>(count));
    return true;
  }
  void EndList() override {}
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}

  void Add(const Vector3& v) {
    h_.Add(v.x);
    h_.Add(v.y);
    h_.Add(v.z);
  }
  void Add(const Quaternion& q) {
    h_.Add(q.x);
    h_.Add(q.y);
    h_.Add(q.z);
    h_.Add(q.w);
  }

 private:
  Hasher& h_;
  Places& places_;
};

}  // namespace

std::uint64_t World::Digest() const {
  std::vector<const GameObject*> roots;
  for (const SceneInfo& s : scenes_)
    if (s.isLoaded) roots.insert(roots.end(), s.roots.begin(), s.roots.end());
  return DigestOf(roots);
}

std::uint64_t World::Digest(const std::vector<GameObject*>& roots) const {
  return DigestOf(std::vector<const GameObject*>(roots.begin(), roots.end()));
}

std::uint64_t World::DigestOf(const std::vector<const GameObject*>& roots) const {
  Places places(resources_);
  for (const GameObject* root : roots)
    root->VisitTree(true, [&](const GameObject& go) {
      places.Number(go);
      return true;
    });
  Hasher h;
  DigestVisitor fields(h, places);
  for (const GameObject* root : roots)
    root->VisitTree(true, [&](const GameObject& go) {
      h.Add(std::uint64_t{go.activeSelf_ ? 1u : 0u});
      fields.Add(go.transform_.localPosition_);
      fields.Add(go.transform_.localRotation_);
      fields.Add(go.transform_.localScale_);
      h.Add(static_cast<std::uint64_t>(go.components_.size()));
      for (const auto& c : go.components_) {
        if (!c->IsAlive()) continue;
        h.Add(c->TypeName());
        h.Add(std::uint64_t{c->enabled_ ? 1u : 0u});
        // Visiting only reads: the same calls that load a component hash it here.
        c->VisitFields(fields);
      }
      return true;
    });
  return h.Value();
}

}  // namespace engine
