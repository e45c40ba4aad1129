#pragma once
// Pictures of a board's two sides in textures, drawn in place of their many
// flat triangles while the camera moves. Each side is rendered once, unlit
// and seen from above, into an off-screen framebuffer; a frame then draws it
// as one textured quad, lit as the sheets would be. The textures hold
// premultiplied colour with the coverage in alpha, so openings stay
// see-through and a translucent body blends as it does drawn in full.
//
// GL state: make, draw and free only on the thread of the context that made
// them (its owner frees them with the board they show).

#include <functional>

#include "impostor/TexturePlan.h"

// What the pictures were made of: the look drawn and the render state that
// shapes it. Pictures of another key are made again.
struct SideTextureKey {
  const void* look = nullptr;
  int mode = -1;
  unsigned int flags = 0;
  bool operator==(const SideTextureKey& o) const { return look == o.look && mode == o.mode && flags == o.flags; }
};

class SideTextures {
 public:
  SideTextures() = default;
  ~SideTextures();
  SideTextures(const SideTextures&) = delete;
  SideTextures& operator=(const SideTextures&) = delete;

  // True when both sides hold pictures made for key.
  bool current(const SideTextureKey& key) const { return made_ && key == key_; }
  // False the first time it is asked after the pictures were released (a new
  // board), true after: a board's first frame is drawn in full rather than
  // wait for its pictures, so its first picture comes as soon as it can.
  bool readyToMake() {
    const bool asked = asked_;
    asked_ = true;
    return asked;
  }

  // True when the last make, for key, failed: not worth trying again.
  bool refused(const SideTextureKey& key) const { return !made_ && tried_ && key == key_; }

  // Renders each side (back false, then true) into a texture over bounds, at
  // kTexelsPerMm at most: drawSide(back) draws that side's sheets in scene
  // units with the GL's current colour and blending (no lighting, depth or
  // texturing; the matrices map the plan's area onto the texture). Every
  // piece of GL state it changes is put back. False (and nothing kept) when
  // the GL has no framebuffer objects, the framebuffer cannot be completed,
  // the bounds are empty, or a display list is being compiled.
  bool make(const SideTextureKey& key, const PlanRect& bounds, const std::function<void(bool back)>& drawSide);

  // Draws the side's picture as a quad over its area at height z, its normal
  // up (front) or down (back), in white under the lighting in force: the
  // texture modulates the lit colour. Nothing before a make succeeded.
  void draw(bool back, double z) const;

  // The plan of the pictures held (width 0 when none).
  const TexturePlan& plan() const { return plan_; }
  // Texture names of the sides (0 when none), for tests.
  unsigned int texture(bool back) const { return textures_[back ? 1 : 0]; }

  // Frees both textures.
  void release();

 private:
  bool made_ = false;
  bool tried_ = false;  // key_ names the last make, made or not
  bool asked_ = false;  // readyToMake was asked since the release
  SideTextureKey key_;
  TexturePlan plan_;
  unsigned int textures_[2] = {0, 0};
};
