// Object stats: one observable record kept as its JSON text.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/json/JsonRecord.h"
#include "foundation/collections/IObservableModel.h"
#include "playerdata/stats/ValueStats.h"

namespace airport {

/// Holds one record T (an IObservableModel written and read by the record serialiser) and keeps
/// its JSON as the stat's text; any change the record reports rewrites the text and marks the stat
/// dirty. The store saves and loads it like a collection stat. Its declared type is
/// std::shared_ptr<IObservableModel>; Get answers only std::shared_ptr<T>, the held object itself.
template <class T>
requires std::derived_from<T, IObservableModel>
class ObjectStat final : public StringStat {
 public:
  using ModelPtr = std::shared_ptr<T>;

  /// An empty text gives a default T; any other the T read from it (a default T when it does
  /// not read). Current keeps the given text.
  explicit ObjectStat(std::string current = {}) : StringStat(std::move(current)) { SetModel(Read(Current())); }

  [[nodiscard]] const StatType& GetStatType() const override { return TypeOf<std::shared_ptr<IObservableModel>>(); }

  /// The store's load: Current becomes `value` unchanged and the held object the T read from it.
  /// The flag is left as it was. False when the text did not read (a default T is held).
  bool Reconstruct(const std::string& value) override {
    SetCurrent(value);
    bool clean = true;
    SetModel(Read(value, &clean));
    return clean;
  }

 protected:
  void GetValue(const StatType& requested, void* out) const override {
    if (!(requested == TypeOf<ModelPtr>())) throw InvalidCastError(requested, TypeOf<ModelPtr>());
    *static_cast<ModelPtr*>(out) = model_;
  }
  /// A std::shared_ptr<T> replaces the held object (no change when it is the held object or equal
  /// to it); a text replaces it by the T the text describes (no change when it equals Current).
  bool SetValue(const StatType& requested, const void* value) override {
    if (requested == TypeOf<ModelPtr>()) return SerializeObject(*static_cast<const ModelPtr*>(value));
    if (requested == TypeOf<std::string>()) return ParseString(*static_cast<const std::string*>(value));
    throw InvalidCastError("Cannot cast value of type " + requested.name + " to type " + TypeOf<T>().name);
  }

 private:
  static ModelPtr Read(const std::string& text, bool* clean = nullptr) {
    auto model = std::make_shared<T>();
    if (text.empty()) return model;
    const engine::JsonReadResult r = engine::FromJson(text, *model);
    if (!r) model = std::make_shared<T>();
    if (clean != nullptr) *clean = r && r.problem.empty();
    return model;
  }
  bool SerializeObject(const ModelPtr& obj) {
    if (obj == nullptr || obj == model_) return false;
    if constexpr (std::equality_comparable<T>) {
      if (*obj == *model_) return false;
    }
    SetCurrent(engine::ToJson(*obj));
    SetModel(obj);
    SetIsDirty(true);
    return true;
  }
  bool ParseString(const std::string& text) {
    if (text == Current()) return false;
    SetCurrent(text);
    SetModel(Read(text));
    SetIsDirty(true);
    return true;
  }
  void SetModel(ModelPtr model) {
    propertyChanged_.Disconnect();
    model_ = std::move(model);
    propertyChanged_ = model_->PropertyChanged.Add([this] { OnPropertyChanged(); });
  }
  void OnPropertyChanged() {
    SetCurrent(engine::ToJson(*model_));
    SetIsDirty(true);
  }

  ModelPtr model_;
  engine::ScopedConnection propertyChanged_;
};

}  // namespace airport
