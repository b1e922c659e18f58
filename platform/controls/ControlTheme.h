#pragma once

#include "platform/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Font.h"

// The look every standard control shares: one palette, one font, rounded anti-aliased
// shapes. The skinned controls draw from their images instead.

namespace platform::theme {

inline constexpr ColorRef kWindow = Rgb(245, 246, 248);
inline constexpr ColorRef kSurface = Rgb(255, 255, 255);
inline constexpr ColorRef kSurfaceHover = Rgb(242, 244, 247);
inline constexpr ColorRef kSurfacePressed = Rgb(228, 231, 236);
inline constexpr ColorRef kSurfaceDisabled = Rgb(240, 241, 243);
inline constexpr ColorRef kBorder = Rgb(199, 204, 212);
inline constexpr ColorRef kBorderHover = Rgb(150, 158, 171);
inline constexpr ColorRef kText = Rgb(29, 33, 41);
inline constexpr ColorRef kTextMuted = Rgb(96, 104, 117);
inline constexpr ColorRef kTextDisabled = Rgb(160, 166, 176);
inline constexpr ColorRef kAccent = Rgb(37, 99, 235);
inline constexpr ColorRef kAccentHover = Rgb(29, 84, 216);
inline constexpr ColorRef kAccentPressed = Rgb(30, 64, 175);
inline constexpr ColorRef kAccentText = Rgb(255, 255, 255);
inline constexpr ColorRef kFocusRing = Rgb(120, 163, 250);
inline constexpr ColorRef kSelection = Rgb(37, 99, 235);
inline constexpr ColorRef kSelectionText = Rgb(255, 255, 255);
inline constexpr ColorRef kSelectionInactive = Rgb(221, 227, 236);
inline constexpr ColorRef kTextSelection = Rgb(191, 213, 255);
inline constexpr ColorRef kRowHover = Rgb(238, 242, 250);
inline constexpr ColorRef kHeader = Rgb(248, 249, 251);
inline constexpr ColorRef kScrollTrack = Rgb(236, 238, 242);
inline constexpr ColorRef kScrollThumb = Rgb(190, 196, 206);
inline constexpr ColorRef kScrollThumbHover = Rgb(158, 166, 179);
inline constexpr ColorRef kScrollThumbPressed = Rgb(122, 131, 146);

inline constexpr int kRadius = 6;
inline constexpr int kFocusRingWidth = 2;
inline constexpr int kTextPadding = 8;

// The controls' text: a face with Latin and CJK in one design, so mixed text sits on one
// baseline.
Font ControlFont();

// Anti-aliased shapes on a device context, in its logical coordinates.
void FillRoundRect(DeviceContext& dc, const Rect& rect, double radius, ColorRef color);
// An outline `width` pixels wide drawn inside the rectangle.
void StrokeRoundRect(DeviceContext& dc, const Rect& rect, double radius, ColorRef color,
                     double width = 1.0);
// The keyboard focus ring along the inside of a rounded rectangle (a child window cannot
// draw outside itself).
void FocusRing(DeviceContext& dc, const Rect& rect, double radius);

enum class ChevronDirection { kUp, kDown, kLeft, kRight };
// A small open arrowhead centred in the rectangle.
void Chevron(DeviceContext& dc, const Rect& rect, ChevronDirection direction, ColorRef color);

}  // namespace platform::theme
