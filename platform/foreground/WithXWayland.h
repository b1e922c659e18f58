#pragma once

#include <memory>
#include <string>

#include "platform/foreground/ForegroundSource.h"

namespace platform {

// A Wayland mechanism joined by the compositor's X server: a focused X11 window (most games
// under Wine and Proton) is named with its process by X; while a native Wayland window has
// the focus, X says None and the Wayland mechanism answers.
class WithXWayland final : public ForegroundSource {
 public:
  WithXWayland(std::unique_ptr<ForegroundSource> wayland, std::unique_ptr<ForegroundSource> x11);

  void Follow(bool on) override;
  std::optional<ForegroundProgram> Current() override;
  std::string_view Name() const override { return m_name; }
  std::string Limitations() const override;

 private:
  std::unique_ptr<ForegroundSource> m_wayland;
  std::unique_ptr<ForegroundSource> m_x11;
  std::string m_name;
};

}  // namespace platform
