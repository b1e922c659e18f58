#include "service/CHidApp.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>

#include "platform/DebugOutput.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/MessageIds.h"
#include "platform/foreground/OpenForegroundSource.h"
#include "protocol/DataFolder.h"
#include "service/DataFolder.h"
#include "service/LoadingModule.h"
#include "service/ServiceFiles.h"
#include "store/ProfileFile.h"

namespace service {

namespace {

constexpr char kMutexName[] = "Tolvane PV37_Hid_MUTEX";

}  // namespace

CHidApp::CHidApp() : m_mutex(kMutexName) {}

CHidApp::~CHidApp() {
  if (m_signalFd >= 0) close(m_signalFd);
}

int CHidApp::InitInstance() {
  if (!m_mutex.TryAcquire()) {
    platform::DebugTrace("service: another instance runs for this user\n");
    return 0;
  }
  m_folders.exeFolder = platform::ModuleFolder();
  // The Profiles folder is made with the data folder, or the first start could not write the
  // four default profiles it names in config.ini.
  const std::string dataFolder(protocol::kDataFolderName);
  EnsureDataFolder(store::ProfilesFolder(dataFolder));
  m_folders.dataFolder = EnsureDataFolder(dataFolder);
  if (m_folders.dataFolder.empty()) {
    std::fputs("pv37-hid: no home folder is known, so there is nowhere to keep the settings\n",
               stderr);
    return 0;
  }
  if (!m_strings.Load(m_folders.exeFolder + kStringsFile)) {
    platform::DebugTrace("service: no usable %s%s\n", m_folders.exeFolder.c_str(), kStringsFile);
  }
  ServiceSeams seams = DesktopSeams();
  seams.foreground = platform::OpenForegroundSource();
  seams.loadingWindow = LoadingModuleFactory(m_folders.exeFolder);
  m_mainWindow = std::make_unique<CHidWnd>(m_folders, std::move(seams));
  m_mainWindow->SetOnDestroyed([] { platform::QuitMessageLoop(0); });
  m_mainWindow->CreateServiceWindow();
  StopOnSignals();
  return 1;
}

// The session ending (SIGTERM) or an interrupt closes the main window like any other request
// to close it, so the service ends through its usual shutdown.
void CHidApp::StopOnSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGHUP);
  m_signalFd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (m_signalFd < 0) return;
  platform::WatchDescriptor(m_signalFd, POLLIN, [this](std::uint32_t) {
    signalfd_siginfo info{};
    while (read(m_signalFd, &info, sizeof info) == sizeof info) {
    }
    if (m_mainWindow && m_mainWindow->Handle()) {
      platform::PostToWindow(m_mainWindow->Handle(), platform::WM_CLOSE, 0, 0);
    }
  });
}

int CHidApp::Run() {
  if (!InitInstance()) return ExitInstance();
  platform::RunMessageLoop();
  return ExitInstance();
}

int CHidApp::ExitInstance() {
  m_mainWindow.reset();
  m_mutex.Release();
  return 0;
}

}  // namespace service
