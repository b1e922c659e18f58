#pragma once

#include "platform/hid/BackendSeam.h"
#include "platform/hid/VirtualKeyboard.h"

namespace testsupport {

// Points the HID library at `factory` for the life of the object and puts the previous
// factory back afterwards, even when the test failed half-way.
class ScopedHidBackend {
 public:
  explicit ScopedHidBackend(tarnwick::BackendFactory factory);
  ~ScopedHidBackend();
  ScopedHidBackend(const ScopedHidBackend&) = delete;
  ScopedHidBackend& operator=(const ScopedHidBackend&) = delete;

 private:
  tarnwick::BackendFactory m_previous;
};

// A plugged-in virtual keyboard in this process that the HID library reaches while the
// object lives.
class ScopedVirtualKeyboard {
 public:
  ScopedVirtualKeyboard();
  tarnwick::VirtualKeyboard keyboard;

 private:
  ScopedHidBackend m_backend;
};

}  // namespace testsupport
