/*
 * Opens a storage shelf once a linked customer shelf is active. Start launches a polling routine,
 * which calls OpenStorageShelf on the first active shelf it meets and then ends. Opening shows the
 * spawner and the model, starts generation and plays the activation animation.
 */
#include "economy/stores/StorageShelfController.h"

#include "economy/stores/ShelfController.h"
#include "economy/stores/WarehouseItemsSpawnerController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "ui/camera/CameraManager.h"

namespace airport {

namespace {
constexpr float kCameraShot = 1.0f;       // real seconds the camera shows the opened storage shelf
constexpr double kCameraShotAfter = 3.0;  // game seconds: a shelf opened by a loaded save gets no shot
}  // namespace

StorageShelfController::StorageShelfController(const StorageShelfController& other)
    : BuildingControllerBase(other),
      _shelfControllers(other._shelfControllers),
      _storageInventory(other._storageInventory),
      _storageShelfModel(other._storageShelfModel) {}

void StorageShelfController::Start() {
  CoroutineController::StartCoroutine(CheckShelvesRoutine(this), ProcessRoutineKey());
}

engine::Routine StorageShelfController::CheckShelvesRoutine(engine::Handle<StorageShelfController> self) {
  // Read once for the whole routine; a zero or negative step falls back to waiting for the next
  // frame.
  const double pass = GeneralEngineDataUtility::DeltaTime;
  while (StorageShelfController* s = self.Get()) {
    for (const auto& h : s->_shelfControllers) {
      // Empty handles are skipped; with no valid shelf in the list the routine keeps polling.
      if (const ShelfController* shelf = h.Get(); shelf != nullptr && shelf->IsActivated) {
        s->OpenStorageShelf();
        co_return;
      }
    }
    co_yield pass > 0 ? engine::WaitForSeconds(pass) : engine::NextFrame();
  }
}

void StorageShelfController::OpenStorageShelf() {
  // Makes the public method harmless to repeat: camera shot, generation and animation run once per
  // instance.
  if (_isOpen) return;
  _isOpen = true;
  if (GetWorld().Time().time > kCameraShotAfter)
    if (CameraManager* camera = CameraManager::Instance())
      camera->SetTutorialVCamTarget(&GetTransform(), kCameraShot, false);
  WarehouseItemsSpawnerController* spawner = _storageInventory.Get();
  if (spawner != nullptr) spawner->GetGameObject().SetActive(true);
  if (engine::GameObject* model = _storageShelfModel.Get()) model->SetActive(true);
  // Generation starts last, when the spawner's object and the model are already active.
  if (spawner != nullptr) spawner->ApplyGeneration();
  ActivationAnimation();
}

void StorageShelfController::VisitFields(engine::FieldVisitor& v) {
  // `_isOpen` is neither visited nor copied, so a new instance starts closed and the check routine
  // derives the state again from the shelves.
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_shelfControllers", _shelfControllers);
  engine::Field(v, "_storageInventory", _storageInventory);
  engine::Field(v, "_storageShelfModel", _storageShelfModel);
}

}  // namespace airport
