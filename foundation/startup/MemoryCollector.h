// A full memory collection: what the run time can give back of memory nothing uses.
#pragma once

#include <cstdint>

#include "engine/core/EngineSystem.h"

namespace airport {

/// A world system. A collection drops the world's unused resources and hands freed heap pages back
/// to the system; the memory manager decides what that amounts to at the moment.
class MemoryCollector final : public engine::EngineSystem {
 public:
  /// Collects now, on the main thread.
  void CollectAll();
  /// Collections so far.
  [[nodiscard]] std::int64_t Collections() const { return collections_; }

 private:
  std::int64_t collections_ = 0;
};

}  // namespace airport
