// The views a content manager knows: content id to view, per variation.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"

namespace airport {

class ContentBase;

/// Content id to the view placed for it.
class ContentDefinitions final : public SerializableDictionary<std::string, engine::Handle<ContentBase>> {};

/// Variation name to its definitions; only "Default" is ever read.
class ContentVariations final : public SerializableDictionary<std::string, ContentDefinitions> {
 public:
  static constexpr const char* kDefault = "Default";
  ContentVariations() { Set(kDefault, ContentDefinitions()); }
};

}  // namespace airport
