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

namespace service_test {

// A home of its own for one test: runtime folder, config home with the data folder and its
// Profiles folder, and the registry key an installation creates. Removed afterwards.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  const std::string& Root() const { return m_root; }
  std::string DataFolder() const { return m_root + "/config/Tolvane PV37/"; }
  std::string RuntimeFolder() const { return m_root + "/run"; }

 private:
  std::string m_root;
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

struct Received {
  std::uint32_t message;
  platform::WParam wParam;
  platform::LParam lParam;
  bool operator==(const Received&) const = default;
};
void PrintTo(const Received& received, std::ostream* out);

// A titled window that keeps the messages from WM_USER up (and WM_CLOSE and WM_DESTROY).
class RecordingWindow : public platform::Window {
 public:
  explicit RecordingWindow(std::u16string_view title, platform::WindowHandle parent = 0);
  ~RecordingWindow() override;
  platform::LParam WindowProc(std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override;
  std::vector<Received> received;

 protected:
  void OnClose() override {}  // kept open, so a test can count closes

 private:
  bool m_leaving = false;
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

// A program of the staging folder run as a user would, with this process's environment; its
// output is read through a pipe, its errors go to the test's own. Killed when the object goes.
class StagedProgram {
 public:
  explicit StagedProgram(const std::vector<std::string>& command);
  ~StagedProgram();
  StagedProgram(const StagedProgram&) = delete;
  StagedProgram& operator=(const StagedProgram&) = delete;

  bool Started() const { return m_pid > 0; }
  int Pid() const { return m_pid; }
  // The next output line; nullopt after `timeoutMs` or at the end of the output.
  std::optional<std::string> ReadLine(int timeoutMs = 10000);
  // Exit status once it ended (128 + signal when killed); -1 after the timeout.
  int Wait(int timeoutMs = 10000);
  // Asks it to end (SIGTERM) and waits.
  int Terminate(int timeoutMs = 10000);
  // Everything it printed that ReadLine did not take.
  const std::string& Output() const { return m_buffer; }

 private:
  int m_pid = -1;
  int m_output = -1;
  std::string m_buffer;
};

// Runs a staged program to its end; its exit status and output.
struct RunResult {
  int status = -1;
  std::string output;
};
RunResult RunStaged(const std::vector<std::string>& command, int timeoutMs = 10000);

}  // namespace service_test
