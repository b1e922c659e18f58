/*
 * Holds the one installed display in an atomic pointer, so any thread may install or read it.
 */
#include "platform/WindowDisplay.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<WindowDisplay*> g_display{nullptr};

}  // namespace

void InstallWindowDisplay(WindowDisplay* display) { g_display.store(display); }

WindowDisplay* InstalledWindowDisplay() { return g_display.load(); }

}  // namespace platform
