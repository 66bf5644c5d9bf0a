// The world text over a gate that tells its boarding count against its quota when the level starts.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Routine.h"

namespace airport {

class GateController;

/// On the gate's quota text object, below the gate. When it starts it takes the 3D text of its own
/// object and the gate among its parents and, ten frames' time later (real time), writes the
/// passengers boarded against the quota once; it is not updated afterwards.
class GateQuotaUIElement final : public engine::Component {
  ENGINE_COMPONENT(GateQuotaUIElement, "GateQuotaUIElement")

 public:
  /// Frames of the starting frame's length waited before the one write.
  static constexpr int WriteAfterFrames = 10;

  /// current + "/" + total.
  void SetQuotaText(std::int32_t currentQuota, std::int32_t totalQuota);
  /// The text as written last (empty before the first write).
  [[nodiscard]] const std::string& QuotaText() const { return _shownText; }

  void Start() override;

 private:
  static engine::Routine WriteOnce(engine::Handle<GateQuotaUIElement> self, double delay);

  engine::Handle<engine::TextMesh> quotaText;
  engine::Handle<GateController> _gateController;
  std::string _shownText;
};

}  // namespace airport
