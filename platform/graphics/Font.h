#pragma once

#include <string>

namespace platform {

// A font as the skins and dialogs name it. The face goes through fontconfig, so names such
// as "Tahoma", "Arial" or "MS Shell Dlg" resolve to installed faces, and characters the
// face lacks (CJK, Cyrillic, Greek) fall back to a face that has them.
struct Font {
  std::u16string face = u"MS Shell Dlg";
  int height = 12;   // pixels of the em; a negative height (a character height) counts alike
  int weight = 400;  // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
};

// How DrawText places text in its rectangle. Text is always drawn with a transparent
// background and never gives '&' a meaning.
enum TextFormat : unsigned {
  kTextLeft = 0,
  kTextCenter = 1u << 0,
  kTextRight = 1u << 1,
  kTextTop = 0,
  kTextVCenter = 1u << 2,
  kTextBottom = 1u << 3,
  kTextWordBreak = 1u << 4,    // wraps at spaces to the rectangle's width
  kTextSingleLine = 1u << 5,   // line breaks in the text do not start new lines
  kTextEndEllipsis = 1u << 6,  // a line too long for the rectangle ends in "…"
};

}  // namespace platform
