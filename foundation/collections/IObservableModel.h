// A collection element that announces changes of its own content.
#pragma once

#include "engine/core/Event.h"

namespace airport {

/// An element type deriving from this, held in an observable collection by std::shared_ptr, is a
/// model element: while the collection holds it, its PropertyChanged raises the collection's Changed.
class IObservableModel {
 public:
  virtual ~IObservableModel() = default;
  engine::Event<> PropertyChanged;

 protected:
  IObservableModel() = default;
  IObservableModel(const IObservableModel&) = default;
  IObservableModel& operator=(const IObservableModel&) = default;
};

}  // namespace airport
