// The league table's country flags by lower-case country code, with a default flag.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "foundation/collections/SerializableDictionary.h"

namespace airport {

/// From lower-case country code to the flag's sprite name.
class CountryFlagsDictionary final : public SerializableDictionary<std::string, std::string> {};

/// A data asset (the root of a content template); flags are sprite names.
class CountryFlagsContainer final : public engine::Component {
  ENGINE_COMPONENT(CountryFlagsContainer, "CountryFlagsContainer")

 public:
  /// The flag of `code` (lower-cased first); an empty code logs "Country Code is NULL or EMPTY!!!"
  /// and stands for "NaN"; a code without a flag gives the default flag.
  [[nodiscard]] std::string GetFlag(const std::string& code) const;
  /// A code of the dictionary drawn uniformly with the world's random stream; empty without any.
  [[nodiscard]] std::string GetRandomCountryCode() const;
  [[nodiscard]] const CountryFlagsDictionary& Flags() const { return _flags; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::string _defaultFlag;
  CountryFlagsDictionary _flags;
};

}  // namespace airport
