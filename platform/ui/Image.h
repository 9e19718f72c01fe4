#pragma once
// A rectangle of colour, or a texture ("sprite": a content image such as
// "assets/images/ball.png") tinted by the colour.
//   preserveAspect  shrinks the drawn area to the texture's aspect, placed by the pivot
//   imageType Filled  (in content; `type` in code) draws only fillAmount (0..1) of the image: Horizontal (from the left, or
//                   the right with fillOrigin 1), Vertical (from the bottom, or the top with
//                   fillOrigin 1) or Radial360 (a sweep around the centre starting at the
//                   bottom, right, top or left for fillOrigin 0..3, clockwise unless
//                   fillClockwise is false)
// Its preferred layout size is the texture's size in pixels.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"

namespace platform {

class Texture;
template <class T>
class TypeBuilder;

class Image : public Graphic, public ILayoutElement {
  KB_COMPONENT(Image, Graphic)

 public:
  enum class ImageType { Simple = 0, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  int fillOrigin = 0;

  const std::string& sprite() const { return sprite_; }
  /// Loads a content image; "" clears it. A missing image logs an error and draws plain colour.
  void SetSprite(const std::string& resourceName);
  /// Uses a texture made in code.
  void SetTexture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& texture() const;
  std::shared_ptr<Texture> mainTexture() const override { return texture(); }

  float preferredWidth() const override;
  float preferredHeight() const override;

  static void Describe(TypeBuilder<Image>& t);

 protected:
  void OnPopulateMesh(UiMesh& mesh) override;
  bool MeshInputsChanged() override;

 private:
  std::string sprite_;
  mutable std::string loadedSprite_;
  mutable std::shared_ptr<Texture> texture_;
  ImageType builtType_ = ImageType::Simple;
  FillMethod builtMethod_ = FillMethod::Horizontal;
  float builtAmount_ = -1;
  bool builtClockwise_ = true;
  bool builtAspect_ = false;
  int builtOrigin_ = -1;
};

}  // namespace platform
