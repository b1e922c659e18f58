#pragma once

#include <functional>
#include <memory>
#include <string>

#include "devicelink/ReportPacer.h"
#include "platform/foreground/ForegroundSource.h"
#include "service/LoadingWindow.h"

namespace service {

// What the service window takes from the desktop around it, so tests can stand in for each.
struct ServiceSeams {
  // Keeps the pauses between reports; null keeps them in real time.
  devicelink::ReportPacer* pacer = nullptr;
  // The program in front for the game auto-switch; null where the desktop offers none.
  std::unique_ptr<platform::ForegroundSource> foreground;
  // Starts a program a stored path names (launch keys, the tray program).
  std::function<void(const std::string& path)> startProgram;
  // The loading window of a full apply; empty shows none.
  LoadingWindowFactory loadingWindow;
  // Sets the desktop's keyboard repeat delay level (0..3, shortest first).
  std::function<void(int level)> setRepeatDelay;
};

// The seams as the real service uses them, apart from the foreground program and the loading
// window, which the caller supplies.
ServiceSeams DesktopSeams();

}  // namespace service
