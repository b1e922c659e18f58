#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devicelink/ReportPacer.h"
#include "platform/Window.h"
#include "platform/foreground/ForegroundSource.h"
#include "service/LoadingWindow.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace service_test {

// A home of its own for one test: runtime folder, config home with the data folder and its
// Profiles folder, the registry key an installation creates, and the virtual keyboard as the
// HID backend of the programs the test starts. Removed afterwards.
class TempHome {
 public:
  TempHome();
  const std::string& Root() const { return m_folder.Path(); }
  std::string DataFolder() const { return Root() + "/config/Tolvane PV37/"; }
  std::string RuntimeFolder() const { return Root() + "/run"; }

 private:
  testsupport::TempFolder m_folder;
  testsupport::ScopedEnvironment m_environment;
};

using testsupport::Delivery;

// A window of another program the service talks to (host, page, tray, a dialog), played by
// the test: titled, recording what it is sent, and kept open when asked to close, so a test
// can count closes.
class StandInWindow : public testsupport::RecordingWindow {
 public:
  explicit StandInWindow(std::u16string_view title, platform::WindowHandle parent = 0);

 protected:
  void OnClose() override {}
};

// Records the pauses instead of waiting.
class RecordingPacer : public devicelink::ReportPacer {
 public:
  void PauseAfterWrite(std::uint32_t ms) override { pauses.push_back(ms); }
  std::vector<std::uint32_t> pauses;
};

// The program in front, set by the test.
class FakeForeground : public platform::ForegroundSource {
 public:
  struct State {
    std::optional<platform::ForegroundProgram> current;
    std::vector<bool> follows;
    int asked = 0;
  };
  explicit FakeForeground(std::shared_ptr<State> state) : m_state(std::move(state)) {}
  void Follow(bool on) override { m_state->follows.push_back(on); }
  std::optional<platform::ForegroundProgram> Current() override {
    ++m_state->asked;
    return m_state->current;
  }
  std::string_view Name() const override { return "fake"; }

 private:
  std::shared_ptr<State> m_state;
};

// Records the progress steps of each loading window and when it went away (-1).
class RecordingLoadingWindow : public service::LoadingWindow {
 public:
  explicit RecordingLoadingWindow(std::vector<int>& steps) : m_steps(steps) {}
  ~RecordingLoadingWindow() override { m_steps.push_back(-1); }
  void SetProgress(int percent) override { m_steps.push_back(percent); }

 private:
  std::vector<int>& m_steps;
};

// A program of the staging folder started as a user would, with this process's environment.
class StagedProgram : public testsupport::ChildProcess {
 public:
  explicit StagedProgram(const std::vector<std::string>& command);
};

// Runs a program of the staging folder to its end.
testsupport::RunResult RunStaged(const std::vector<std::string>& command, int timeoutMs = 10000);

}  // namespace service_test
