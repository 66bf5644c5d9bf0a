// The part shared by list and dictionary stats: a live observable collection kept as JSON text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "playerdata/stats/ValueStats.h"

namespace airport {

/// Reads a collection's JSON text into `collection` (its own ReadJson).
template <class Collection>
engine::JsonReadResult ReadCollectionJson(Collection& collection, std::string_view text) {
  return collection.ReadJson(text);
}

/// A text stat whose text is the compact JSON of a collection it owns. Callers take the live
/// collection with Get and change it in place; every change the collection reports marks the stat
/// dirty and rewrites the text at once, so a save only copies the text.
///
/// `Collection` raises `Changed` after each change made through its own operations and converts
/// to and from its JSON form (ToJson, ReadJson). `kFamily` names the collection kind ("ObservableList"):
/// ValidateType accepts any type whose name contains it, whatever its element types; Get then
/// answers only the exact collection type.
template <class Collection, const char* kFamily>
class CollectionStat : public StringStat {
 public:
  using CollectionPtr = std::shared_ptr<Collection>;

  ~CollectionStat() override = default;  // the scoped connection detaches the handler

  [[nodiscard]] const StatType& GetStatType() const override { return TypeOf<CollectionPtr>(); }
  void ValidateType(const StatType& type) const override {
    if (type.name.find(kFamily) == std::string::npos) throw InvalidCastError(type, GetStatType());
  }

  /// The store's load: the text becomes Current unchanged and a new collection read from it takes
  /// the old one's place (a reference taken earlier no longer reaches the stat). The flag is left
  /// as it was and nothing is raised. A text that does not read keeps Current as given, so the
  /// stored entry stays as it is until the stat changes, over an empty collection; false then.
  bool Reconstruct(const std::string& value) override {
    SetCurrent(value);
    auto fresh = std::make_shared<Collection>();
    bool clean = true;
    if (!value.empty()) {
      const engine::JsonReadResult r = ReadCollectionJson(*fresh, value);
      if (!r) {
        fresh = std::make_shared<Collection>();
        clean = false;
      } else if (!r.problem.empty()) {
        clean = false;
      }
    }
    Attach(std::move(fresh));
    return clean;
  }

  /// The live collection (the same object for every caller until the next Reconstruct).
  [[nodiscard]] const CollectionPtr& Live() const { return collection_; }

 protected:
  /// Builds the collection from `current` (an empty text gives an empty collection); the stat is
  /// clean and has raised nothing. `prepare` may rewrite a non-empty text before it is read.
  template <class Prepare>
  CollectionStat(std::string current, Prepare prepare) : StringStat(current) {
    auto fresh = std::make_shared<Collection>();
    if (!current.empty()) {
      const std::string text = prepare(current);
      if (!ReadCollectionJson(*fresh, text)) {
        engine::Debug::LogWarning(std::string("A ") + kFamily + " stat was made from a text that is no " + kFamily +
                                  "; it starts empty");
        fresh = std::make_shared<Collection>();
      }
    }
    Attach(std::move(fresh));
    SetCurrent(collection_->ToJson());
  }

  void GetValue(const StatType& requested, void* out) const override {
    ValidateType(requested);
    if (!(requested == GetStatType())) throw InvalidCastError(requested, GetStatType());
    *static_cast<CollectionPtr*>(out) = collection_;
  }

  /// Only a text is taken: the content is replaced by the one it describes (no wrapping), in the
  /// same collection object: cleared, then refilled element by element, each change reported.
  /// False when the text equals Current. A text that does not read changes nothing (false).
  bool SetValue(const StatType& requested, const void* value) override {
    if (!(requested == TypeOf<std::string>())) throw InvalidCastError(requested, GetStatType());
    const std::string& text = *static_cast<const std::string*>(value);
    if (text == Current()) return false;
    Collection read;
    if (!text.empty() && !ReadCollectionJson(read, text)) {
      engine::Debug::LogWarning(std::string("A ") + kFamily + " stat was set to a text that is no " + kFamily +
                                "; it keeps its content");
      return false;
    }
    SetCurrent(text);
    collection_->Clear();
    Refill(*collection_, read);
    SetIsDirty(true);
    return true;
  }

  /// Adds every element of `from` to `to`, one reported change each.
  virtual void Refill(Collection& to, const Collection& from) = 0;

 private:
  void Attach(CollectionPtr fresh) {
    changed_.Disconnect();
    collection_ = std::move(fresh);
    changed_ = collection_->Changed.Add([this] { OnCollectionChanged(); });
  }
  void OnCollectionChanged() {
    SetIsDirty(true);
    SetCurrent(collection_->ToJson());
  }

  CollectionPtr collection_;
  engine::ScopedConnection changed_;
};

}  // namespace airport
