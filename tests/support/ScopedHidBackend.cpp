/*
 * Swaps the HID library's backend factory for a test's own and restores the earlier factory on
 * destruction.
 */
#include "tests/support/ScopedHidBackend.h"

#include <memory>
#include <utility>

#include "platform/hid/BackendSeam.h"

namespace testsupport {

ScopedHidBackend::ScopedHidBackend(tarnwick::BackendFactory factory)
    : m_previous(tarnwick::ReplaceBackendFactory(std::move(factory))) {}

ScopedHidBackend::~ScopedHidBackend() { tarnwick::ReplaceBackendFactory(std::move(m_previous)); }

// `keyboard` is declared before m_backend. It is therefore built before the factory capturing it
// is installed and destroyed after the factory is restored.
ScopedVirtualKeyboard::ScopedVirtualKeyboard()
    : m_backend([this] { return tarnwick::MakeInProcessBackend(keyboard); }) {
  keyboard.Plug();
}

}  // namespace testsupport
