/*
 * Gives each listed UI enum a table that pairs its values with the strings used for them in
 * content. One macro turns a list of pairs into a specialisation of EnumNamesOf for that enum, and
 * the calls below it supply the lists. The headers above are needed in full because most of these
 * enums are nested in component classes, and a nested enum can only be named once its class is
 * complete. The macro is undefined at the end, so it does not leak into the files that include
 * this one.
 */
#pragma once
// Content names of the UI enums (include after "platform/core/TypeBuilder.h" in .cpp files
// that describe fields of these types).
#include <span>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMath.h"

namespace platform {

// Specialises EnumNamesOf for the enum E. The entries come in as variadic arguments because the
// preprocessor splits {value, "name"} at its comma; __VA_ARGS__ puts the pieces back together
// unchanged. The array is static because the returned span does not own its elements and would
// dangle over a local one. The function is inline so that several .cpp files can include the
// header without duplicate definitions. A specialisation must be seen before the first use that
// would instantiate the general template for the same enum.
#define KB_UI_ENUM_NAMES(E, ...)                                   \
  template <>                                                      \
  inline std::span<const EnumEntry<E>> EnumNamesOf<E>() {          \
    static const EnumEntry<E> v[] = {__VA_ARGS__};                 \
    return v;                                                      \
  }

// Each string repeats its enumerator's name, and changing one changes what content has to say. A
// new enumerator needs its own pair here to get a name. The same string may appear in several
// tables, as "Horizontal" does for the grid axis, the fill method and the navigation mode, since
// each table belongs to one enum type.
KB_UI_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
                 {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
                 {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
                 {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
                 {TextAnchor::LowerRight, "LowerRight"})
KB_UI_ENUM_NAMES(CanvasScaler::ScaleMode, {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                 {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"})
KB_UI_ENUM_NAMES(CanvasScaler::ScreenMatchMode, {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                 {CanvasScaler::ScreenMatchMode::Expand, "Expand"}, {CanvasScaler::ScreenMatchMode::Shrink, "Shrink"})
KB_UI_ENUM_NAMES(ContentSizeFitter::FitMode, {ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
                 {ContentSizeFitter::FitMode::MinSize, "MinSize"}, {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"})
KB_UI_ENUM_NAMES(GridLayoutGroup::Corner, {GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
                 {GridLayoutGroup::Corner::UpperRight, "UpperRight"}, {GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
                 {GridLayoutGroup::Corner::LowerRight, "LowerRight"})
KB_UI_ENUM_NAMES(GridLayoutGroup::Axis, {GridLayoutGroup::Axis::Horizontal, "Horizontal"},
                 {GridLayoutGroup::Axis::Vertical, "Vertical"})
KB_UI_ENUM_NAMES(GridLayoutGroup::Constraint, {GridLayoutGroup::Constraint::Flexible, "Flexible"},
                 {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                 {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"})
KB_UI_ENUM_NAMES(Image::ImageType, {Image::ImageType::Simple, "Simple"}, {Image::ImageType::Filled, "Filled"})
KB_UI_ENUM_NAMES(Image::FillMethod, {Image::FillMethod::Horizontal, "Horizontal"},
                 {Image::FillMethod::Vertical, "Vertical"}, {Image::FillMethod::Radial360, "Radial360"})
KB_UI_ENUM_NAMES(Navigation::Mode, {Navigation::Mode::None, "None"}, {Navigation::Mode::Horizontal, "Horizontal"},
                 {Navigation::Mode::Vertical, "Vertical"}, {Navigation::Mode::Automatic, "Automatic"},
                 {Navigation::Mode::Explicit, "Explicit"})
KB_UI_ENUM_NAMES(Selectable::Transition, {Selectable::Transition::None, "None"},
                 {Selectable::Transition::ColorTint, "ColorTint"})
KB_UI_ENUM_NAMES(ScrollRect::MovementType, {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                 {ScrollRect::MovementType::Elastic, "Elastic"}, {ScrollRect::MovementType::Clamped, "Clamped"})
KB_UI_ENUM_NAMES(Text::FontStyle, {Text::FontStyle::Normal, "Normal"}, {Text::FontStyle::Bold, "Bold"})
KB_UI_ENUM_NAMES(Text::HorizontalWrapMode, {Text::HorizontalWrapMode::Wrap, "Wrap"},
                 {Text::HorizontalWrapMode::Overflow, "Overflow"})
KB_UI_ENUM_NAMES(Text::VerticalWrapMode, {Text::VerticalWrapMode::Truncate, "Truncate"},
                 {Text::VerticalWrapMode::Overflow, "Overflow"})

#undef KB_UI_ENUM_NAMES

}  // namespace platform
