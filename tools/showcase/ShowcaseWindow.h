#pragma once

#include <cstdint>

#include "platform/Window.h"

namespace showcase {

// A page's top-level window: Escape closes it, and closing it ends the page's message loop.
class ShowcaseWindow : public platform::Window {
 protected:
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnDestroy() override;
};

}  // namespace showcase
