#pragma once

#include <cstdint>

#include "platform/controls/Edit.h"

namespace controls {

// An edit for colour values with colours of its own (white on black unless set) in Tahoma.
// It never takes "." or "/" and takes one "-" at most, and tells its parent of every key
// release by posting kKeyReleased with the virtual key, so a page can read the value as it
// is typed.
class CClrEdit : public platform::Edit {
 public:
  static constexpr std::uint32_t kKeyReleased = 5122;

  ~CClrEdit() override { Destroy(); }

  void SetTextColor(platform::ColorRef color);
  void SetBkColor(platform::ColorRef color);
  platform::ColorRef TextColor() const { return m_text; }
  platform::ColorRef BkColor() const { return m_background; }

 protected:
  bool OnCreate() override;
  bool AcceptsCharacter(char32_t character) override;
  platform::ControlColors QueryColors() override;
  void OnKeyUp(std::uint32_t virtualKey, std::uint32_t keyFlags) override;

 private:
  platform::ColorRef m_text = platform::Rgb(255, 255, 255);
  platform::ColorRef m_background = platform::Rgb(0, 0, 0);
};

}  // namespace controls
