// Mesh drawing: the mesh holder, the plain mesh renderer and the skinned (swappable mesh) renderer.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

/// Holds the mesh (by asset name) a mesh renderer on the same object draws.
class MeshFilter final : public Component {
  ENGINE_COMPONENT(MeshFilter, "Engine.Render.MeshFilter")

 public:
  [[nodiscard]] const std::string& Mesh() const { return mesh_; }
  void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }
  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    Field(v, "_mesh", mesh_);
  }

 private:
  std::string mesh_;
};

class MeshRenderer final : public Renderer {
  ENGINE_COMPONENT(MeshRenderer, "Engine.Render.MeshRenderer")
};

/// A renderer that holds its own mesh, swapped for outfits and skins.
class SkinnedMeshRenderer final : public Renderer {
  ENGINE_COMPONENT(SkinnedMeshRenderer, "Engine.Render.SkinnedMeshRenderer")

 public:
  [[nodiscard]] const std::string& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::string mesh) { mesh_ = std::move(mesh); }
  void VisitFields(FieldVisitor& v) override {
    Renderer::VisitFields(v);
    Field(v, "_sharedMesh", mesh_);
  }

 private:
  std::string mesh_;
};

}  // namespace engine
