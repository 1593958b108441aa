#pragma once
// Room for a copy of a material, made only when a texture or a pattern needs one. A
// std::optional<Material> would do the same, but clears its whole storage where it is declared,
// on every hit and every shadow ray.
#include <new>

#include "renderer/scene/material.h"

namespace renderer {

class MaterialRoom {
 public:
  MaterialRoom() {}  // the storage is left as it is
  ~MaterialRoom() {
    if (made_ != nullptr) made_->~Material();
  }
  MaterialRoom(const MaterialRoom&) = delete;
  MaterialRoom& operator=(const MaterialRoom&) = delete;

  // The copy of from, made anew.
  Material& make(const Material& from) {
    if (made_ != nullptr) made_->~Material();
    made_ = new (storage_) Material(from);
    return *made_;
  }
  Material& operator*() const { return *made_; }
  Material* operator->() const { return made_; }

 private:
  alignas(Material) unsigned char storage_[sizeof(Material)];
  Material* made_ = nullptr;
};

}  // namespace renderer
