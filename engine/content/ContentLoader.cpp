/*
 * Builds scenes and templates from JSON content and reports what is wrong with them. The world
 * asks for a scene or resource through the providers that Install sets; the loader parses the file
 * and hands the document to a FileBuild, which makes the objects with their plain values first and
 * resolves references in a second pass. Placing a template goes back through the world to
 * BuildTemplate, so builds nest, each with its own FileBuild. Copies of a loader share one Impl
 * with the registry, rules, report and the stack of templates being built.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <unordered_map>

#include "engine/content/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/json/JsonValue.h"

namespace engine {

using content_detail::FieldReader;
using content_detail::Json;

// State behind a shared pointer: the loader, its copies and the providers installed in a world
// work on the same registry, report and rules.
struct ContentLoader::Impl {
  ComponentRegistry registry;
  ContentDef def;
  ContentReport report;
  std::vector<std::string> building;  // template paths being built, to refuse cycles
  // While a file places or refers to a template, a missing template file is reported by that
  // file (naming the object and field) rather than by the resource provider.
  int quietMisses = 0;
  // Set by BuildTemplate when it gets no document, and cleared by LoadTemplate before it asks the
  // world. It lets the placing file tell "not found" from "couldn't be loaded".
  bool lastMissing = false;
  std::vector<ContentRule> rules;

  // Every problem goes through here: one error line, counted and kept for the report.
  void Problem(World& world, std::string line) {
    ++report.problems;
    world.GetLog().Error(line);
    report.lines.push_back(std::move(line));
  }

  // A readFile callback replaces the disk completely. An empty result means there is no text to
  // parse: the path is absent, is not a regular file or can't be opened. The error_code overload
  // turns a failed file query into that same result instead of an exception.
  std::optional<std::string> Read(const std::string& relativePath) const {
    if (def.readFile) return def.readFile(relativePath);
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::path(def.root) / relativePath;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
  }
};

namespace {

// Gives a template root its default name: "props/Crate" yields "Crate", and a path without a slash
// is returned whole.
std::string LastSegment(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string PathOf(const GameObject& go) { return ContentCheck::PathOf(go); }

// Builds the objects of one content file (a scene or a template) and resolves its references.
class FileBuild final : public content_detail::ReferenceResolver {
 public:
  // asTemplate picks the kind of object for the whole file: templates go through CreateTemplate
  // and InstantiateTemplate, scene objects through CreateGameObject and Instantiate. The two kinds
  // are not mixed within one build.
  FileBuild(ContentLoader::Impl& impl, World& world, std::string file, bool asTemplate)
      : impl_(impl),
        world_(world),
        file_(std::move(file)),
        asTemplate_(asTemplate),
        layers_(LayerSettings::Of(world)) {}

  // Roots in file order; false when the document is not a scene (nothing is built then).
  bool BuildScene(const Json& doc) {
    const JsonValue* objects = JsonMember(doc, "objects");
    if (!objects || !objects->is_array()) {
      FileProblem("not a scene: expected an object with an \"objects\" list");
      return false;
    }
    UnknownKeys(doc, {"objects"}, "");
    for (const Json& entry : *objects)
      if (GameObject* root = BuildObject(entry, nullptr, "", 1)) roots_.push_back(root);
    // Runs after the last object exists, so a reference may name an object that comes later in the
    // file.
    ResolveReferences();
    return true;
  }

  // Inspected scenes and templates: nothing runs, so the values are finalised here, as a copy
  // finalises again.
  void Finalise() {
    // The walk serves just to visit the objects under roots_, hence the empty problem callback. A
    // component that throws is reported and the visit goes on to the next one.
    ContentCheck walk(file_, roots_, {});
    walk.ForEachObject([&](GameObject& go) {
      for (const auto& c : go.Components()) {
        try {
          c->OnAfterDeserialize();
        } catch (const std::exception& e) {
          Problem(PathOf(go), std::string(c->TypeName()) + ".OnAfterDeserialize failed: " + e.what());
        }
      }
      return true;
    });
  }

  // The checks after load: the own checks of the components this file made or changed (a placed
  // template's were checked when it was loaded), then the registered checks of whole files.
  void RunChecks() {
    // Needs roots_ filled and values final: BuildTemplate and InspectScene call Finalise first,
    // and BuildScene waits for its construction batch to end. A component or rule that throws
    // costs one problem line, not the remaining checks.
    if (!impl_.def.runChecks) return;
    ContentCheck check(file_, roots_, [this](ContentProblem p) {
      impl_.Problem(world_, p.Line());
      // The line is made before the move, since the move may empty the problem. A failed check
      // thus counts as a problem and is also kept in structured form.
      impl_.report.failedChecks.push_back(std::move(p));
    });
    for (const Handle<Component>& h : checked_) {
      const Component* c = h.Get();
      // Scene handlers may have run before the checks, so a component built from the file can be
      // gone by now.
      if (!c) continue;
      try {
        c->CheckContent(check);
      } catch (const std::exception& e) {
        Problem(PathOf(c->GetGameObject()), std::string(c->TypeName()) + ".CheckContent failed: " + e.what());
      }
    }
    for (const ContentRule& rule : impl_.rules) {
      try {
        rule(check);
      } catch (const std::exception& e) {
        FileProblem(std::string("a content check failed: ") + e.what());
      }
    }
  }

  [[nodiscard]] const std::vector<GameObject*>& Roots() const { return roots_; }

  // Returns null if the document has no "root" object or the root can't be built. The default name
  // must be stored before BuildObject, which uses it for a root that gives neither a name nor a
  // placed template.
  GameObject* BuildTemplate(const Json& doc, std::string_view defaultName) {
    if (const JsonValue* root = JsonMember(doc, "root"); !root || !root->is_object()) {
      FileProblem("not a template: expected an object with a \"root\" object");
      return nullptr;
    }
    UnknownKeys(doc, {"root"}, "");
    defaultRootName_ = std::string(defaultName);
    GameObject* root = BuildObject(*JsonMember(doc, "root"), nullptr, "", 1);
    if (!root) return nullptr;
    // Finalise and RunChecks walk roots_, so the root has to be in the list before either runs.
    roots_.push_back(root);
    ResolveReferences();
    // Templates get no lifecycle, but their values are final: data read straight from a template
    // (and copies, which finalise again) see rebuilt dictionaries.
    Finalise();
    RunChecks();
    return root;
  }

  // Turns one JSON reference into an object or component for the field reader. True with a null
  // target means the content wrote null on purpose; false means the reference is unusable and
  // problem says why.
  bool Resolve(const Json& reference, const RefType& type, Object*& target, std::string& problem) override {
    target = nullptr;
    if (reference.is_null()) return true;
    if (!reference.is_object()) {
      problem = "expected a reference {\"ref\": id} or {\"template\": path} or null, got " +
                content_detail::KindOf(reference);
      return false;
    }
    for (auto it = reference.begin(); it != reference.end(); ++it) {
      if (it.key() != "ref" && it.key() != "template" && it.key() != "component") {
        problem = "unknown key '" + it.key() + "' in a reference";
        return false;
      }
    }
    const auto ref = reference.find("ref");
    const auto tpl = reference.find("template");
    // The two sides are equal when both keys are absent or both are present, and either case is
    // refused.
    if ((ref == reference.end()) == (tpl == reference.end())) {
      problem = "a reference needs exactly one of \"ref\" and \"template\"";
      return false;
    }
    GameObject* go = nullptr;
    if (ref != reference.end()) {
      if (!ref->is_string()) {
        problem = "\"ref\" must be an object id text";
        return false;
      }
      const std::string& text = ref->get_ref<const std::string&>();
      const auto slash = text.find('/');
      // The first slash ends the id and the rest is a path below that object: "door/Frame/Knob"
      // looks up id "door", then finds "Frame/Knob" under it. Without a slash, substr takes the
      // whole text as the id.
      const std::string id = text.substr(0, slash);
      auto found = ids_.find(id);
      if (found == ids_.end()) {
        problem = "no object with id '" + id + "' in this file";
        return false;
      }
      go = found->second;
      if (slash != std::string::npos) {
        Transform* child = go->GetTransform().Find(std::string_view(text).substr(slash + 1));
        if (!child) {
          problem = "no object '" + text.substr(slash + 1) + "' under id '" + id + "'";
          return false;
        }
        go = &child->GetGameObject();
      }
    } else {
      if (!tpl->is_string()) {
        problem = "\"template\" must be a content path text";
        return false;
      }
      // The reference points at the loaded template itself; no copy is made, unlike an entry that
      // places a template.
      go = LoadTemplate(tpl->get_ref<const std::string&>(), problem);
      if (!go) return false;
    }
    const auto component = reference.find("component");
    if (type.isGameObject) {
      if (component != reference.end()) {
        problem = "\"component\" given for a field that holds an object";
        return false;
      }
      target = go;
      return true;
    }
    const ComponentType* wanted = nullptr;
    if (component != reference.end()) {
      if (!component->is_string()) {
        problem = "\"component\" must be a component type name";
        return false;
      }
      wanted = FindType(component->get_ref<const std::string&>(), problem);
      if (!wanted) return false;
    }
    // Takes the first component in the object's order that passes both tests. The "component" key
    // can narrow the choice but can't override the field: a component of the named type is still
    // passed over if the field doesn't accept it.
    for (const auto& c : go->Components()) {
      if (wanted && !wanted->is(*c)) continue;
      if (type.accepts(c.get())) {
        target = c.get();
        return true;
      }
    }
    problem = "object '" + PathOf(*go) + "' has no component " +
              (wanted ? "'" + wanted->shortName + "' " : std::string()) + "of the field's type";
    return false;
  }

 private:
  // What the second pass needs to visit a component again. The fields pointer leads into the
  // parsed document, so that document has to outlive ResolveReferences; the callers keep it in a
  // local variable until the build is done.
  struct Pending {
    Component* component;
    const Json* fields;
    std::string objectPath;
    std::string label;
  };

  void FileProblem(const std::string& text) { impl_.Problem(world_, "Content '" + file_ + "': " + text); }
  void Problem(const std::string& objectPath, const std::string& text) {
    impl_.Problem(world_, "Content '" + file_ + "': object '" + objectPath + "': " + text);
  }

  // Reports misspelt or misplaced keys without refusing the entry. An empty objectPath marks keys
  // of the document itself, which are reported against the file rather than an object.
  void UnknownKeys(const Json& entry, std::initializer_list<std::string_view> known, const std::string& objectPath) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
      if (objectPath.empty()) {
        FileProblem("unknown key '" + it.key() + "'; ignored");
      } else {
        Problem(objectPath, "unknown key '" + it.key() + "'; ignored");
      }
    }
  }

  // Returns null for both an unknown and an ambiguous name, with problem filled in, so callers
  // need to test just the pointer.
  const ComponentType* FindType(const std::string& name, std::string& problem) const {
    const ComponentRegistry::Result r = impl_.registry.Find(name);
    if (r.lookup == ComponentRegistry::Lookup::Ambiguous) {
      problem = "component type '" + name + "' is ambiguous; use its full name";
    } else if (r.lookup == ComponentRegistry::Lookup::Unknown) {
      problem = "unknown component type '" + name + "'";
    }
    return r.type;
  }

  // Loads through the world rather than calling the loader directly, and leaves reporting to the
  // caller, who knows the object or field concerned. The cycle test comes first so that this file
  // can name the path that leads back into a template still being built.
  GameObject* LoadTemplate(const std::string& path, std::string& problem) {
    if (!IsValidContentPath(path)) {
      problem = "'" + path + "' is not a content path";
      return nullptr;
    }
    if (std::find(impl_.building.begin(), impl_.building.end(), path) != impl_.building.end()) {
      problem = "template '" + path + "' contains itself";
      return nullptr;
    }
    impl_.lastMissing = false;
    GameObject* go = nullptr;
    {
      // A counter rather than a flag, because loading one template can load others inside it.
      // Restore lowers it on the way out, even if the load throws; otherwise later direct requests
      // for a missing resource would go unreported.
      ++impl_.quietMisses;
      struct Restore {
        int& depth;
        ~Restore() { --depth; }
      } restore{impl_.quietMisses};
      go = world_.LoadResource(path);
    }
    if (!go) problem = "template '" + path + (impl_.lastMissing ? "' not found" : "' couldn't be loaded");
    return go;
  }

  // Reads the pose and activation keys that object entries and overrides share.
  void ReadObjectValues(GameObject& go, const Json& entry, const std::string& path) {
    Transform& t = go.GetTransform();
    // Here and below, a key that is absent or unusable leaves the current value alone. For a fresh
    // object that is the engine's default, for a copy the value its template gave it.
    if (auto it = entry.find("active"); it != entry.end()) {
      bool active = true;
      if (ParseBool(*it, active)) {
        go.SetActive(active);
      } else {
        Problem(path, "\"active\": expected true or false, got " + content_detail::KindOf(*it) + "; kept the default");
      }
    }
    if (auto it = entry.find("layer"); it != entry.end()) {
      int layer = 0;
      std::string problem;
      if (content_detail::ParseLayer(*it, &layers_, layer, problem)) {
        go.SetLayer(layer);
      } else {
        Problem(path, "\"layer\": " + problem + "; kept the default");
      }
    }
    if (auto it = entry.find("position"); it != entry.end()) {
      Vector3 p;
      if (content_detail::ParseVector3(*it, p)) {
        t.SetLocalPosition(p);
      } else {
        Problem(path, "\"position\": expected [x, y, z], got " + content_detail::KindOf(*it) + "; kept the default");
      }
    }
    if (auto it = entry.find("rotation"); it != entry.end()) {
      Quaternion q;
      if (content_detail::ParseQuaternion(*it, q)) {
        t.SetLocalRotation(q);
      } else {
        Problem(path, "\"rotation\": expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " +
                          content_detail::KindOf(*it) + "; kept the default");
      }
    }
    if (auto it = entry.find("scale"); it != entry.end()) {
      Vector3 s;
      if (content_detail::ParseVector3(*it, s)) {
        t.SetLocalScale(s);
      } else {
        Problem(path, "\"scale\": expected [x, y, z], got " + content_detail::KindOf(*it) + "; kept the default");
      }
    }
  }

  static bool ParseBool(const Json& v, bool& out) { return content_detail::ParseBool(v, out); }

  // A child entry may go before a sibling already under its parent, such as a child of the
  // template its parent placed; without "before" it goes last.
  void PlaceBefore(GameObject& go, const Json& before, const std::string& path) {
    // The entry's object was just added last under its parent and now takes the index of the named
    // sibling. With children A and B, a new C with "before" set to "B" takes B's index, 1.
    Transform& t = go.GetTransform();
    if (!before.is_string()) {
      Problem(path,
              "\"before\" must be the name of a sibling, got " + content_detail::KindOf(before) + "; placed last");
      return;
    }
    if (t.Parent() == nullptr) {
      Problem(path, "\"before\" given for an object without a parent; ignored");
      return;
    }
    const std::string& name = before.get_ref<const std::string&>();
    for (const Transform* sibling : t.Parent()->Children()) {
      // The object itself is skipped because it may share the name it is looking for. If several
      // siblings have the name, the first one counts.
      if (sibling == &t || sibling->GetGameObject().Name() != name) continue;
      t.SetSiblingIndex(sibling->GetSiblingIndex());
      return;
    }
    Problem(path, "\"before\": no sibling '" + name + "'; placed last");
  }

  // Counts the source tree before it is copied, so that Admit can refuse a template that is too
  // large without building part of it.
  static std::size_t CountObjects(const GameObject& root) {
    std::size_t n = 0;
    root.VisitTree(true, [&](const GameObject&) {
      ++n;
      return true;
    });
    return n;
  }

  // Whether `count` more objects fit in this file's limit. The first refusal is the file's one
  // problem line; nothing of the file is built after it.
  bool Admit(std::size_t count) {
    // The min keeps the unsigned subtraction from wrapping if the count has passed the limit. With
    // a limit of 100 and 98 objects built, 2 places remain: a template of 3 is refused, and full_
    // then also refuses a single object that would have fitted.
    if (!full_ && count <= impl_.def.maxObjectsPerFile - std::min(objects_, impl_.def.maxObjectsPerFile)) return true;
    if (!full_) {
      full_ = true;
      ++impl_.report.oversizedFiles;
      FileProblem("builds more than " + std::to_string(impl_.def.maxObjectsPerFile) +
                  " objects (copies of placed templates included); the objects past them were not built");
    }
    return false;
  }

  // `depth` counts the objects from the file's root (1) down to this entry.
  GameObject* BuildObject(const Json& entry, Transform* parent, const std::string& parentPath, int depth) {
    // Builds one entry in a fixed order: the object or template copy, its id, its pose and
    // activation, its place among siblings, then overrides, components and children. Null means
    // the entry was not an object or the limit was reached; other mistakes are reported and the
    // build goes on.
    if (full_) return nullptr;
    const std::string here = parentPath.empty() ? std::string() : parentPath + "/";
    if (!entry.is_object()) {
      Problem(parentPath.empty() ? "(root)" : parentPath,
              "an object entry must be a JSON object, got " + content_detail::KindOf(entry) + "; skipped");
      return nullptr;
    }
    std::string id;
    if (auto it = entry.find("id"); it != entry.end()) {
      if (it->is_string() && !it->get_ref<const std::string&>().empty()) {
        id = it->get<std::string>();
      } else {
        Problem(here + "?", "\"id\" must be a non-empty text; the object has no id");
      }
    }
    std::string name;
    bool named = false;
    if (auto it = entry.find("name"); it != entry.end()) {
      if (it->is_string()) {
        name = it->get<std::string>();
        named = true;
      } else {
        Problem(here + (id.empty() ? "?" : id), "\"name\" must be a text; kept the default");
      }
    }

    GameObject* go = nullptr;
    const auto templateKey = entry.find("template");
    if (templateKey != entry.end()) {
      std::string problem;
      GameObject* source = nullptr;
      if (templateKey->is_string()) {
        source = LoadTemplate(templateKey->get<std::string>(), problem);
      } else {
        problem = "\"template\" must be a content path text";
      }
      if (source) {
        // Admission comes before the copy and covers the whole tree, so a placed template is built
        // complete or not at all.
        if (!Admit(CountObjects(*source))) return nullptr;
        go = &Copy(*source, parent);
      } else {
        // The pointer stays null here, so an ordinary object is created further down. The entry
        // keeps its name, id, components and children, and references to it still resolve.
        Problem(here + (named ? name : id.empty() ? "?" : id), problem + "; placed an empty object instead");
      }
    }
    // Fallback order for a missing name: the copied template's own name, then the file's default
    // for a template root, then the id, then a fixed text. An entry with just the id "door" is
    // therefore called "door".
    if (!named) {
      if (go) {
        name = go->Name();
      } else if (!parent && !defaultRootName_.empty()) {
        name = defaultRootName_;
      } else if (!id.empty()) {
        name = id;
      } else {
        name = "GameObject";
      }
    }
    if (go) {
      go->SetName(name);
    } else {
      // A copy was admitted and counted earlier, with Copy adding its objects to the total; this
      // branch accounts for one new object.
      if (!Admit(1)) return nullptr;
      go = asTemplate_ ? &world_.CreateTemplate(name, parent) : &world_.CreateGameObject(name, parent);
      ++objects_;
    }
    const std::string path = here + name;
    UnknownKeys(entry,
                {"id", "name", "active", "layer", "position", "rotation", "scale", "components", "children", "template",
                 "overrides", "before"},
                path);
    if (!id.empty()) {
      // The second object is still built, but references by that id lead to the first. Ids belong
      // to one FileBuild, so two files may use the same id.
      if (!ids_.emplace(id, go).second) Problem(path, "id '" + id + "' is used twice; the first keeps it");
    }
    ReadObjectValues(*go, entry, path);
    if (auto it = entry.find("before"); it != entry.end()) PlaceBefore(*go, *it, path);

    if (auto it = entry.find("overrides"); it != entry.end()) {
      if (templateKey == entry.end()) {
        Problem(path, "\"overrides\" without a \"template\"; ignored");
      } else if (!it->is_array()) {
        Problem(path, "\"overrides\" must be a list; ignored");
      } else {
        // Overrides run before this entry's own components and children are added, so their paths
        // and component indexes see just what the template brought. They also come after the
        // entry's own pose keys and win over them on the root.
        for (const Json& o : *it) ApplyOverride(*go, o, path);
      }
    }
    if (auto it = entry.find("components"); it != entry.end()) {
      if (!it->is_array()) {
        Problem(path, "\"components\" must be a list; ignored");
      } else {
        for (const Json& c : *it) AddComponent(*go, c, path);
      }
    }
    if (auto it = entry.find("children"); it != entry.end()) {
      if (!it->is_array()) {
        // With a limit of 3, the root is at depth 1, its child at 2 and a grandchild at 3, whose
        // own children are refused. An empty list is accepted at that depth. Levels inside a
        // placed template don't add to the depth; they count towards the object limit instead.
        Problem(path, "\"children\" must be a list; ignored");
      } else if (!it->empty() && depth >= impl_.def.maxObjectDepth) {
        ++impl_.report.refusedNesting;
        Problem(path, "objects nested deeper than " + std::to_string(impl_.def.maxObjectDepth) +
                          " levels; its children were not built");
      } else {
        for (const Json& child : *it) BuildObject(child, &go->GetTransform(), path, depth + 1);
      }
    }
    return go;
  }

  // Adds one component from its entry. Without a known type nothing is added; once it is added, a
  // bad "enabled" or bad "fields" is reported and the component stays.
  void AddComponent(GameObject& go, const Json& entry, const std::string& path) {
    if (!entry.is_object()) {
      Problem(path, "a component entry must be a JSON object, got " + content_detail::KindOf(entry) + "; skipped");
      return;
    }
    const auto typeKey = entry.find("type");
    if (typeKey == entry.end() || !typeKey->is_string()) {
      Problem(path, "a component entry needs a \"type\" text; skipped");
      return;
    }
    const std::string& typeName = typeKey->get_ref<const std::string&>();
    std::string problem;
    const ComponentType* type = FindType(typeName, problem);
    if (!type) {
      Problem(path, problem + "; component skipped");
      return;
    }
    UnknownKeys(entry, {"type", "enabled", "fields"}, path + " (" + type->shortName + ")");
    // The object takes ownership of the new component, and the reference is what the later steps
    // work on.
    Component& c = go.AddComponent(type->create());
    if (auto it = entry.find("enabled"); it != entry.end()) {
      bool enabled = true;
      if (ParseBool(*it, enabled)) {
        c.SetEnabled(enabled);
      } else {
        Problem(path, type->shortName + ".enabled: expected true or false, got " + content_detail::KindOf(*it) +
                          "; kept the default");
      }
    }
    // Listed for RunChecks before its fields are read, so a component with unusable fields still
    // gets its own content check.
    checked_.emplace_back(&c);
    if (auto it = entry.find("fields"); it != entry.end()) ReadFields(c, *it, path, type->shortName);
  }

  // Changes one object inside a placed template's copy: pose, activation and name, plus the fields
  // of one component if "fields" is given. The source template is untouched. Steps already applied
  // remain when a later part of the same override is refused.
  void ApplyOverride(GameObject& root, const Json& o, const std::string& rootPath) {
    if (!o.is_object()) {
      Problem(rootPath, "an override must be a JSON object, got " + content_detail::KindOf(o) + "; skipped");
      return;
    }
    UnknownKeys(o, {"path", "component", "index", "fields", "name", "active", "layer", "position", "rotation", "scale"},
                rootPath);
    GameObject* target = &root;
    std::string path = rootPath;
    if (auto it = o.find("path"); it != o.end()) {
      if (!it->is_string()) {
        Problem(rootPath, "an override's \"path\" must be a text; skipped");
        return;
      }
      const std::string& sub = it->get_ref<const std::string&>();
      // An absent or empty path means the root of the copy. Otherwise the path starts below the
      // root and does not include the root's name.
      if (!sub.empty()) {
        Transform* t = root.GetTransform().Find(sub);
        if (!t) {
          Problem(rootPath, "override: no object '" + sub + "' in the placed template; skipped");
          return;
        }
        target = &t->GetGameObject();
        path = rootPath + "/" + sub;
      }
    }
    ReadObjectValues(*target, o, path);
    // A new name holds for the overrides after this one and for every reference of the file.
    if (auto it = o.find("name"); it != o.end()) {
      if (it->is_string()) {
        target->SetName(it->get<std::string>());
      } else {
        Problem(path, "an override's \"name\" must be a text; kept the name");
      }
    }
    const auto fields = o.find("fields");
    const auto component = o.find("component");
    // Without "fields" the override is complete at this point, as the object values and name were
    // set above.
    if (fields == o.end()) {
      if (component != o.end()) Problem(path, "override names a component but sets no \"fields\"");
      return;
    }
    if (component == o.end() || !component->is_string()) {
      Problem(path, "an override with \"fields\" needs a \"component\" type name; skipped");
      return;
    }
    std::string problem;
    const ComponentType* type = FindType(component->get_ref<const std::string&>(), problem);
    if (!type) {
      Problem(path, problem + "; override skipped");
      return;
    }
    std::int64_t index = 0;
    // The index defaults to 0, the first match. The upper bound given to ParseInt, 1 << 20, is
    // 1048576.
    if (auto it = o.find("index"); it != o.end() && !content_detail::ParseInt(*it, 0, 1 << 20, index)) {
      Problem(path, "an override's \"index\" must be a whole number from 0; skipped");
      return;
    }
    Component* c = nullptr;
    for (const auto& candidate : target->Components()) {
      if (!type->is(*candidate)) continue;
      // Counts down over matching components, derived types included. With index 1, the first
      // match compares 1 with 0 and leaves 0, and the second match is taken. Too high an index
      // finds nothing and is reported below.
      if (index-- == 0) {
        c = candidate.get();
        break;
      }
    }
    if (!c) {
      Problem(path, "override: no component '" + type->shortName + "' there; skipped");
      return;
    }
    // Overridden values may break a rule the template kept: the placing file checks this one.
    if (std::none_of(checked_.begin(), checked_.end(), [&](const Handle<Component>& h) { return h.Get() == c; }))
      checked_.emplace_back(c);
    ReadFields(*c, *fields, path, type->shortName);
  }

  // First of two visits to the component's fields. References have to wait until the file's
  // objects exist, so the component is queued with its JSON for ResolveReferences. The label goes
  // along so that both passes name the field alike.
  void ReadFields(Component& c, const Json& fields, const std::string& path, const std::string& label) {
    if (!fields.is_object()) {
      Problem(path, label + ": \"fields\" must be an object, got " + content_detail::KindOf(fields) + "; ignored");
      return;
    }
    FieldReader reader(FieldReader::Pass::Values, fields, label, this, MakeReporter(path), &layers_);
    c.VisitFields(reader);
    reader.Finish();
    pending_.push_back(Pending{&c, &fields, path, label});
  }

  // `path` must outlive the reader the reporter is given to.
  FieldReader::Reporter MakeReporter(const std::string& path) {
    return [this, &path](const std::string& field, const std::string& problem) {
      Problem(path, "field '" + field + "': " + problem);
    };
  }

  // Second visit, over the same JSON as the first. Resolving may load another template, but that
  // build has its own FileBuild and queue, so pending_ does not change during the loop. The queue
  // also holds the object paths the reporters refer to, and is cleared after the last reader is
  // gone.
  void ResolveReferences() {
    for (const Pending& p : pending_) {
      FieldReader reader(FieldReader::Pass::References, *p.fields, p.label, this, MakeReporter(p.objectPath), &layers_);
      p.component->VisitFields(reader);
    }
    pending_.clear();
  }

  // A deep copy of a template's tree: references inside it point into the copy, others stay.
  GameObject& Copy(const GameObject& source, Transform* parent) {
    GameObject& root = asTemplate_ ? world_.InstantiateTemplate(source, parent) : world_.Instantiate(source, parent);
    // Counted on the finished copy, so ObjectsBuilt covers the objects of placed templates as well
    // as those written as entries.
    root.VisitTree(true, [&](const GameObject&) {
      ++objects_;
      return true;
    });
    return root;
  }

  ContentLoader::Impl& impl_;
  World& world_;
  std::string file_;
  bool asTemplate_;
  LayerSettings& layers_;
  // Stays empty for scenes; BuildTemplate sets it from the last part of the resource path.
  std::string defaultRootName_;
  std::vector<GameObject*> roots_;
  // Handles instead of pointers, because components may be destroyed between the build and
  // RunChecks.
  std::vector<Handle<Component>> checked_;
  // Holds the objects that entries of this file gave an id. Objects inside a placed template are
  // reached by a path after the id of the entry that placed it.
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<Pending> pending_;
  std::size_t objects_ = 0;
  bool full_ = false;  // the object limit was reached

 public:
  [[nodiscard]] std::size_t ObjectsBuilt() const { return objects_; }
};

// Separates the two ways of getting no document. With missing set, nothing has been logged and the
// caller decides whether to report it; malformed JSON leaves missing false and is already
// reported. Callers rely on this to avoid a second line for the same fault.
std::optional<Json> ReadDocument(ContentLoader::Impl& impl, World& world, const std::string& file, bool& missing) {
  missing = false;
  std::optional<std::string> text = impl.Read(file);
  if (!text) {
    missing = true;
    return std::nullopt;
  }
  JsonParseDef parse;
  parse.maxDepth = impl.def.maxJsonDepth;
  // A member written twice in one object would silently lose its first value.
  std::vector<std::string> duplicates;
  parse.duplicateKeys = &duplicates;
  std::string problem;
  std::optional<Json> doc = ParseJson(*text, parse, &problem);
  if (!doc) {
    impl.Problem(world, "Content '" + file + "': malformed JSON: " + problem);
    return doc;
  }
  for (const std::string& member : duplicates)
    impl.Problem(world, "Content '" + file + "': member '" + member + "' is written twice; the later value is used");
  return doc;
}

}  // namespace

// ---- the loader ------------------------------------------------------------------------------

bool IsValidContentPath(std::string_view path) {
  // Accepts segments of letters, digits, underscore, hyphen, dot and space, joined by single
  // slashes, up to 512 characters. Refusing "." and ".." keeps a path from naming a folder above
  // its start, and a leading slash fails as an empty first segment.
  if (path.empty() || path.size() > 512) return false;
  std::size_t start = 0;
  // The loop also runs when start equals the size, which is how a trailing slash is caught: for
  // "a/" the second round starts at 2 and finds an empty segment. After a proper last segment,
  // start is one past the size and the loop ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.' || c == ' ';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

ContentLoader::ContentLoader(ComponentRegistry registry, ContentDef def) : impl_(std::make_shared<Impl>()) {
  impl_->registry = std::move(registry);
  impl_->def = std::move(def);
}

void ContentLoader::Install(World& world) const {
  // Layers come first, so content loaded through the providers can use the names from the settings
  // file.
  ApplyLayerSettings(world);
  ContentLoader self = *this;  // shares the state with the world's providers
  // The lambdas own copies of the loader, so the shared state lives on with the providers even
  // after the loader that was installed is destroyed.
  world.SetSceneProvider([self](World& w, std::string_view name) { return self.BuildScene(w, name); });
  world.SetResourceProvider([self](World& w, std::string_view path) { return self.BuildTemplate(w, path); });
}

// Reads the optional layer file. "layers" is handled before "ignore" because the pairs may use the
// names it defines. A fault in one name or pair is reported and skipped, while the remaining ones
// still apply.
void ContentLoader::ApplyLayerSettings(World& world) const {
  Impl& impl = *impl_;
  if (impl.def.layersFile.empty()) return;
  const std::string& file = impl.def.layersFile;
  bool missing = false;
  std::optional<Json> doc = ReadDocument(impl, world, file, missing);
  if (!doc) return;  // none: the built-in layers; malformed: reported
  auto problem = [&](const std::string& text) { impl.Problem(world, "Content '" + file + "': " + text); };
  if (!doc->is_object()) {
    problem("not a layer settings file: expected an object with \"layers\" and \"ignore\"; the built-in layers stay");
    return;
  }
  LayerSettings& layers = LayerSettings::Of(world);
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.key() != "layers" && it.key() != "ignore") problem("unknown key '" + it.key() + "'; ignored");
  if (const JsonValue* names = JsonMember(*doc, "layers")) {
    if (!names->is_array() || names->size() > static_cast<std::size_t>(LayerSettings::kCount)) {
      problem("\"layers\" must be a list of at most 32 names; the built-in names stay");
    } else {
      // Reached once the list has a usable shape; from here on it replaces the built-in names
      // entirely. The position in the list is the layer number, so the third name belongs to layer
      // 2.
      layers.Clear();
      for (std::size_t i = 0; i < names->size(); ++i) {
        const JsonValue& n = (*names)[i];
        const int layer = static_cast<int>(i);
        if (!n.is_string()) {
          problem("layer " + std::to_string(i) + ": expected a name text, got " + content_detail::KindOf(n) +
                  "; left unnamed");
        } else if (const std::string& name = n.get_ref<const std::string&>();
                   !name.empty() && layers.NameToLayer(name) >= 0) {
          // The earlier layer keeps a repeated name. Empty names are exempt from this test, so a
          // list can leave gaps between named layers.
          problem("layer " + std::to_string(i) + ": the name '" + name + "' is taken by layer " +
                  std::to_string(layers.NameToLayer(name)) + "; left unnamed");
        } else {
          layers.SetName(layer, name);
        }
      }
    }
  }
  if (const JsonValue* pairs = JsonMember(*doc, "ignore")) {
    if (!pairs->is_array()) {
      problem("\"ignore\" must be a list of layer pairs; ignored");
      return;
    }
    for (std::size_t i = 0; i < pairs->size(); ++i) {
      const JsonValue& pair = (*pairs)[i];
      const std::string where = "\"ignore\"[" + std::to_string(i) + "]: ";
      if (!pair.is_array() || pair.size() != 2) {
        problem(where + "expected a pair of layers [a, b], got " + content_detail::KindOf(pair) + "; ignored");
        continue;
      }
      int a = 0, b = 0;
      std::string why;
      // The second layer is parsed only if the first one was good, so the message describes the
      // first bad one. The pair is applied only when both are valid.
      if (!content_detail::ParseLayer(pair[0], &layers, a, why) ||
          !content_detail::ParseLayer(pair[1], &layers, b, why)) {
        problem(where + why + "; ignored");
        continue;
      }
      layers.SetIgnore(a, b);
    }
  }
}

// Scene provider. Failures other than a missing file have their own problem line, and every
// failing path also records the scene's name in the report. The name may contain folders:
// "levels/intro" becomes "levels/intro.json" under the scenes folder.
bool ContentLoader::BuildScene(World& world, std::string_view name) const {
  Impl& impl = *impl_;
  auto fail = [&] {
    impl.report.failedScenes.emplace_back(name);
    return false;
  };
  if (!IsValidContentPath(name)) {
    impl.Problem(world, "Content: scene name '" + std::string(name) + "' is not a content path");
    return fail();
  }
  const std::string file = impl.def.scenesFolder + "/" + std::string(name) + ".json";
  bool missing = false;
  std::optional<Json> doc = ReadDocument(impl, world, file, missing);
  // A missing scene is reported by the world ("couldn't be loaded").
  if (!doc) return fail();
  FileBuild build(impl, world, file, /*asTemplate=*/false);
  {
    // The batch covers just the building, references included. Its scope has to close before
    // RunChecks, which expects the construction to have ended.
    World::ConstructionBatch batch(world);
    if (!build.BuildScene(*doc)) return fail();
  }
  const std::size_t n = build.ObjectsBuilt();
  world.GetLog().Info("Content: scene '" + std::string(name) + "' read from '" + file + "' (" + std::to_string(n) +
                      (n == 1 ? " object)" : " objects)"));
  // Once the construction ended: values final, dictionaries rebuilt (handlers have run too when
  // this was the outermost construction; checks read what content set, not what handlers did).
  build.RunChecks();
  return true;
}

// Builds a scene from template objects so it can be examined without being run. The world is not
// asked to load it, so a missing file is reported here instead. A failure gives an empty list.
std::vector<GameObject*> ContentLoader::InspectScene(World& world, std::string_view name) const {
  Impl& impl = *impl_;
  if (!IsValidContentPath(name)) {
    impl.Problem(world, "Content: scene name '" + std::string(name) + "' is not a content path");
    return {};
  }
  const std::string file = impl.def.scenesFolder + "/" + std::string(name) + ".json";
  bool missing = false;
  std::optional<Json> doc = ReadDocument(impl, world, file, missing);
  if (!doc) {
    if (missing) impl.Problem(world, "Content '" + file + "': no such file for scene '" + std::string(name) + "'");
    return {};
  }
  FileBuild build(impl, world, file, /*asTemplate=*/true);
  if (!build.BuildScene(*doc)) return {};
  // Finalise has to come before the checks, which would otherwise read values that
  // OnAfterDeserialize has yet to rebuild.
  build.Finalise();
  build.RunChecks();
  return build.Roots();
}

// Goes into the shared state, so providers already installed use the rule too. It applies to files
// whose checks run afterwards; files checked earlier are not checked again.
void ContentLoader::AddCheck(ContentRule rule) const { impl_->rules.push_back(std::move(rule)); }

// Resource provider, reached both by direct requests and by files that place or refer to a
// template. The key is the path without ".json". It returns null on failure.
GameObject* ContentLoader::BuildTemplate(World& world, std::string_view path) const {
  Impl& impl = *impl_;
  const std::string key(path);
  if (!IsValidContentPath(path)) {
    impl.Problem(world, "Content: resource path '" + key + "' is not a content path");
    return nullptr;
  }
  // LoadTemplate makes the same test for content files, but a request may also reach the world
  // directly while a template is being built. Without this, such a request could recurse into the
  // same file.
  if (std::find(impl.building.begin(), impl.building.end(), key) != impl.building.end()) {
    impl.Problem(world, "Content '" + key + ".json': the template contains itself");
    return nullptr;
  }
  const std::string file = key + ".json";
  // Each file's nesting is bounded; templates placed inside templates must not add up without end.
  if (static_cast<int>(impl.building.size()) >= impl.def.maxTemplateChain) {
    ++impl.report.refusedNesting;
    impl.Problem(world, "Content '" + file + "': templates placed inside templates deeper than " +
                            std::to_string(impl.def.maxTemplateChain) + " files; not loaded");
    return nullptr;
  }
  bool missing = false;
  std::optional<Json> doc = ReadDocument(impl, world, file, missing);
  if (!doc) {
    impl.lastMissing = missing;
    // A count of zero means no content file is asking, so the line has to come from here.
    // Otherwise LoadTemplate's caller reports the miss together with the object or field.
    if (missing && impl.quietMisses == 0)
      impl.Problem(world, "Content '" + file + "': no such file for resource '" + key + "'");
    return nullptr;
  }
  // Pushed once the document has parsed, since placing nested templates starts with the build
  // below.
  impl.building.push_back(key);
  // Popped even when a component's field visit throws (the world logs that and goes on).
  struct Pop {
    std::vector<std::string>& building;
    ~Pop() { building.pop_back(); }
  } pop{impl.building};
  FileBuild build(impl, world, file, /*asTemplate=*/true);
  return build.BuildTemplate(*doc, LastSegment(key));
}

const ComponentRegistry& ContentLoader::Registry() const { return impl_->registry; }

// Returns a copy, so a caller holds a snapshot that later loads don't change.
ContentReport ContentLoader::Report() const { return impl_->report; }

}  // namespace engine
