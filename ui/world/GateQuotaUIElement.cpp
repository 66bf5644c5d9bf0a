/*
 * Writes a gate's quota text once, shortly after the object starts. Start finds the text and the
 * gate and starts a coroutine, which reads the gate's counts after the wait and hands them to
 * SetQuotaText.
 */
#include "ui/world/GateQuotaUIElement.h"

#include "airport/buildings/GateController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace airport {

void GateQuotaUIElement::Start() {
  quotaText = GetGameObject().GetComponent<engine::TextMesh>();
  _gateController = GetGameObject().GetComponentInParent<GateController>(true);
  if (_gateController.Get() == nullptr) {
    engine::Debug::LogWarning("GateQuotaUIElement '" + GetGameObject().Name() +
                              "': no gate above it; nothing is shown");
    return;
  }
  // Fixed from the starting frame: at 0.02 s a frame the wait is 0.2 s.
  const double delay = WriteAfterFrames * static_cast<double>(GetWorld().Time().deltaTime);
  StartCoroutine(WriteOnce(this, delay));
}

engine::Routine GateQuotaUIElement::WriteOnce(engine::Handle<GateQuotaUIElement> self, double delay) {
  co_yield engine::WaitForSecondsRealtime(delay);
  GateQuotaUIElement* element = self.Get();
  if (element == nullptr) co_return;
  const GateController* gate = element->_gateController.Get();
  if (gate == nullptr) co_return;
  // With a quota of 20 and a current count of 15 this writes "5/20".
  element->SetQuotaText(gate->Quota() - gate->CurrentNumberOfPassenger(), gate->Quota());
}

void GateQuotaUIElement::SetQuotaText(std::int32_t currentQuota, std::int32_t totalQuota) {
  _shownText = std::to_string(currentQuota) + "/" + std::to_string(totalQuota);
  if (engine::TextMesh* text = quotaText.Get()) text->SetText(_shownText);
}

}  // namespace airport
