#pragma once
// A text label in the system font (DejaVu Sans unless `font` names another fontconfig family).
// fontSize is in canvas units (the em size); glyphs are rasterised at the canvas's pixel scale
// so they stay sharp. alignment places the block inside the rectangle; horizontalOverflow Wrap
// breaks lines at spaces (or inside words too long for a line), Overflow never wraps;
// verticalOverflow Truncate drops lines that do not fit, Overflow keeps them. lineSpacing
// multiplies the font's line height. Rich text: see TextGenerator.
// Layout sizes: preferred width = the longest unwrapped line, preferred height = the wrapped
// text at the current width.
// Where nothing is drawn (no render system, or its null backend) the mesh has the same glyph
// quads but no glyph is rasterised and no atlas is made: mainTexture() is then nullptr.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/UiMath.h"

namespace platform {

class UiFont;
template <class T>
class TypeBuilder;

class Text : public Graphic, public ILayoutElement {
  KB_COMPONENT(Text, Graphic)

 public:
  enum class FontStyle { Normal = 0, Bold = 1 };
  enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  /// A fontconfig family name; "" = DejaVu Sans.
  std::string font;

  const std::string& text() const { return text_; }
  /// Sets the text; marks mesh and layout dirty when it changed.
  void SetText(const std::string& text);

  float preferredWidth() const override;
  float preferredHeight() const override;
  std::shared_ptr<Texture> mainTexture() const override;

  /// The settings the generator gets (font resolved).
  TextSettings settings() const;

  static void Describe(TypeBuilder<Text>& t);

 protected:
  void OnPopulateMesh(UiMesh& mesh) override;
  bool MeshInputsChanged() override;

 private:
  struct MeasureKey {
    std::string text, font;
    int fontSize = -1, style = -1;
    bool rich = false, wrap = false;
    float lineSpacing = 0, width = -1;
    bool operator==(const MeasureKey& o) const;
  };
  MeasureKey KeyFor(float width) const;
  mutable MeasureKey widthKey_, heightKey_;
  mutable float preferredWidth_ = 0, preferredHeight_ = 0;
  std::shared_ptr<UiFont> ResolveFont(bool bold) const;
  std::string text_;
  mutable std::shared_ptr<UiFont> font_, boldFont_;
  mutable std::string resolvedFamily_ = "\x01";
  mutable TextGenerator generator_;
  std::string builtText_;
  int builtSize_ = -1, builtStyle_ = -1, builtAlign_ = -1, builtH_ = -1, builtV_ = -1,
      builtGen_ = -1;
  float builtSpacing_ = -1, builtScale_ = -1;
  bool builtRich_ = true;
  bool builtBaked_ = false;  // the mesh points into the atlas (false: boxes only, nothing drawn)
};

}  // namespace platform
