#pragma once

#include "controls/ButtonImages.h"

namespace controls {

// Which of the button's three caption colours goes with a picture.
enum class CaptionColour { kNormal, kPressed, kDisabled };

// What decides a skinned button's look at one moment.
struct ButtonLook {
  bool toggle = false;  // the layout flag: a click flips `checked`
  bool disabled = false;
  bool checked = false;
  bool pressed = false;  // the left button is held on it
  bool hover = false;
};

struct PictureChoice {
  ButtonImage image;
  CaptionColour colour;
  bool operator==(const PictureChoice&) const = default;
};

// A toggle button shows only its state (no hover picture); other buttons show, first
// match, checked, pressed, hover, disabled, normal. A checked ordinary button keeps its
// normal caption colour, a hovered one takes the pressed colour.
PictureChoice ChoosePicture(const ButtonLook& look);

}  // namespace controls
