#include "platform/foreground/WithXWayland.h"

namespace platform {

WithXWayland::WithXWayland(std::unique_ptr<ForegroundSource> wayland,
                           std::unique_ptr<ForegroundSource> x11)
    : m_wayland(std::move(wayland)), m_x11(std::move(x11)) {
  m_name = m_wayland->Name() == "none"
               ? std::string(m_x11->Name())
               : std::string(m_wayland->Name()) + "+" + std::string(m_x11->Name());
}

void WithXWayland::Follow(bool on) {
  m_wayland->Follow(on);
  m_x11->Follow(on);
}

std::optional<ForegroundProgram> WithXWayland::Current() {
  // Both are asked every time so that an event-driven Wayland source keeps its answer current.
  auto wayland = m_wayland->Current();
  if (auto x11 = m_x11->Current()) return x11;
  return wayland;
}

std::string WithXWayland::Limitations() const { return m_wayland->Limitations(); }

}  // namespace platform
