/*
 * Reads a ButtonLook and returns the picture and caption colour to draw; the order of the tests
 * decides which flag wins.
 */
#include "controls/ButtonPicture.h"

namespace controls {

PictureChoice ChoosePicture(const ButtonLook& look) {
  if (look.toggle) {
    if (look.disabled) return {ButtonImage::kDisabled, CaptionColour::kDisabled};
    if (look.checked) return {ButtonImage::kPressed, CaptionColour::kPressed};
    return {ButtonImage::kNormal, CaptionColour::kNormal};
  }
  // Checked outranks disabled here, so a checked, disabled ordinary button shows the pressed
  // picture.
  if (look.checked) return {ButtonImage::kPressed, CaptionColour::kNormal};
  if (look.pressed) return {ButtonImage::kPressed, CaptionColour::kPressed};
  if (look.hover) return {ButtonImage::kHover, CaptionColour::kPressed};
  if (look.disabled) return {ButtonImage::kDisabled, CaptionColour::kDisabled};
  return {ButtonImage::kNormal, CaptionColour::kNormal};
}

}  // namespace controls
