#include "airport/buildings/BuildingControllerBase.h"

#include "airport/buildings/WorkingCircleBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/GameObject.h"

namespace airport {

BuildingInformation* BuildingControllerBase::GetBuildingInformation() const {
  return GetGameObject().GetComponent<BuildingInformation>();
}

WorkingCircleBehaviour* BuildingControllerBase::GetWorkingCircleBehaviour() const {
  return GetGameObject().GetComponentInChildren<WorkingCircleBehaviour>(true);
}

}  // namespace airport
