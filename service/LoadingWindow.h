#pragma once

#include <functional>
#include <memory>

#include "platform/Window.h"

namespace service {

// The loading window a full apply shows while it pushes a profile: shown at creation with its
// progress at 0, hidden and destroyed when the object goes.
class LoadingWindow {
 public:
  virtual ~LoadingWindow() = default;
  virtual void SetProgress(int percent) = 0;
};

// Makes the loading window over the service window; null when none can be shown (no display,
// no skins), and the apply then runs without it.
using LoadingWindowFactory =
    std::function<std::unique_ptr<LoadingWindow>(platform::WindowHandle parent)>;

}  // namespace service
