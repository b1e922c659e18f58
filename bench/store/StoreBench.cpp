// Saving and loading a full profile (all 228 key records in use) and one Plug
// write on a config.ini of normal size, each against writing and reading the
// same file bytes once with plain write, sync, rename and read. Both sides sync
// the file before the rename, as every store write does. Saving 61 macros (each
// save rebuilds the macro list, as the macro page's saves do) against plain
// writes of the same 61 files' bytes, and rebuilding the list of 61 macros
// against a plain listing of the folder. The ratios at the end come from this
// one run (from the medians, when repeated).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/ConfigFile.h"
#include "store/MacroFolder.h"
#include "store/ProfileFile.h"

namespace {

class BenchFolder {
 public:
  BenchFolder() {
    char pattern[] = "/tmp/pv37-store-bench-XXXXXX";
    m_path = std::string(mkdtemp(pattern)) + "/";
    std::filesystem::create_directory(m_path + "Profiles");
    std::filesystem::create_directory(m_path + "Macros");
  }
  ~BenchFolder() { std::filesystem::remove_all(m_path); }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

std::unique_ptr<store::ProfileBlock> FullProfile() {
  auto block = std::make_unique<store::ProfileBlock>();
  store::ResetProfile(*block);
  auto fill = [](model::ButtonInfo& key, int seed) {
    std::memset(&key, seed % 200 + 1, sizeof key);
    key.kind = model::kKindAssigned;
    key.code = 512;
  };
  for (int i = 0; i < model::kButtonInfoCount; ++i) fill(block->buttonInfo[i], i);
  for (int i = 0; i < model::kButtonInfoCount; ++i) fill(block->fnButtonInfo[i], 300 + i);
  for (int i = 0; i < model::kGButtonInfoCount; ++i) fill(block->gButtonInfo[i], 600 + i);
  for (int i = 0; i < store::kLinkExeCount; ++i) block->linkExe[i][0] = u'/';
  block->lightInfo.color = 0x123456;
  return block;
}

std::string ReadAll(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

// The baseline: the file's bytes written, synced and renamed into place once, then read once.
void PlainWriteRenameRead(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  ::fdatasync(fd);
  ::close(fd);
  ::rename(temp.c_str(), path.c_str());
  benchmark::DoNotOptimize(ReadAll(path));
}

void BM_PlainProfileBytes(benchmark::State& state) {
  BenchFolder folder;
  store::SaveProfile(*FullProfile(), folder.Path(), u"Full");
  const std::string path = store::ProfilePath(folder.Path(), u"Full");
  const std::string bytes = ReadAll(path);
  for (auto _ : state) PlainWriteRenameRead(path, bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_SaveLoadProfile(benchmark::State& state) {
  BenchFolder folder;
  auto saved = FullProfile();
  auto loaded = std::make_unique<store::ProfileBlock>();
  std::uint8_t speed = 0;
  for (auto _ : state) {
    // A changed value each time, so every save really rewrites the file.
    saved->lightInfo.speed = speed++ % 5;
    store::SaveProfile(*saved, folder.Path(), u"Full");
    store::ResetProfile(*loaded);
    store::LoadProfile(*loaded, folder.Path(), u"Full");
    benchmark::DoNotOptimize(loaded->repotRate);
  }
}

// config.ini as it is after a first run and a whole-section save.
std::string NormalConfig(const std::string& dataFolder) {
  auto record = std::make_unique<store::ConfigRecord>();
  store::ResetConfig(*record);
  store::LoadConfig(*record, dataFolder);
  store::SaveConfig(*record, dataFolder);
  store::WriteFirmwareVersion(dataFolder, u"0105");
  return store::ConfigPath(dataFolder);
}

void BM_PlainConfigBytes(benchmark::State& state) {
  BenchFolder folder;
  const std::string path = NormalConfig(folder.Path());
  const std::string bytes = ReadAll(path);
  for (auto _ : state) PlainWriteRenameRead(path, bytes);
}

void BM_WritePlug(benchmark::State& state) {
  BenchFolder folder;
  NormalConfig(folder.Path());
  int plug = 0;
  for (auto _ : state) store::WritePlug(folder.Path(), plug++ % 2);
}

constexpr int kListedMacros = static_cast<int>(store::MacroFolder::kMaxListed);

// A recorded macro of 40 events: key presses and releases with their delays.
model::MacroEventBlock RecordedEvents() {
  model::MacroEventBlock events{};
  for (int i = 0; i < 40; ++i)
    events[i] = model::PackEvent(i % 2 == 0, 20 + i, static_cast<std::uint8_t>(0x04 + i / 2));
  return events;
}

std::u16string MacroName(int n) {
  return u"Macro " + std::u16string(1, u'A' + n % 26) + u"-" + std::u16string(1, u'a' + n / 26);
}

// The 61 macro files as SaveMacro writes them, path and bytes.
std::vector<std::pair<std::string, std::string>> MacroFiles(const std::string& dataFolder) {
  store::MacroFolder macros(dataFolder);
  std::vector<std::pair<std::string, std::string>> files;
  for (int n = 0; n < kListedMacros; ++n) {
    const std::string path = macros.MacroPath(MacroName(n));
    macros.SaveMacro(path, RecordedEvents(), 40);
    files.emplace_back(path, ReadAll(path));
  }
  return files;
}

void BM_PlainMacroWrites(benchmark::State& state) {
  BenchFolder folder;
  const auto files = MacroFiles(folder.Path());
  for (auto _ : state) {
    for (const auto& [path, bytes] : files) {
      const std::string temp = path + ".tmp";
      const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
      ::fdatasync(fd);
      ::close(fd);
      ::rename(temp.c_str(), path.c_str());
    }
  }
}

void BM_SaveMacros(benchmark::State& state) {
  BenchFolder folder;
  store::MacroFolder macros(folder.Path());
  model::MacroEventBlock events = RecordedEvents();
  int delay = 0;
  for (auto _ : state) {
    // A changed delay each time, so every save really rewrites its file.
    events[0] = model::PackEvent(true, 1 + delay++ % 1000, 0x04);
    for (int n = 0; n < kListedMacros; ++n)
      macros.SaveMacro(macros.MacroPath(MacroName(n)), events, 40);
  }
}

void BM_PlainMacroListing(benchmark::State& state) {
  BenchFolder folder;
  MacroFiles(folder.Path());
  for (auto _ : state) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "Macros"))
      names.push_back(entry.path().filename().string());
    benchmark::DoNotOptimize(names.data());
  }
}

void BM_RebuildMacroList(benchmark::State& state) {
  BenchFolder folder;
  MacroFiles(folder.Path());
  store::MacroFolder macros(folder.Path());
  for (auto _ : state) benchmark::DoNotOptimize(macros.RebuildMacroList());
}

BENCHMARK(BM_PlainProfileBytes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLoadProfile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainConfigBytes)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WritePlug)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMacroWrites)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMacros)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMacroListing)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildMacroList)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Keeps every run's real time per iteration, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median, reported after the single runs, is the one kept.
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      m_times[run.run_name.str()] = run.GetAdjustedRealTime();
      m_cpuTimes[run.run_name.str()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const { return Find(m_times, name); }
  double CpuTime(const std::string& name) const { return Find(m_cpuTimes, name); }

 private:
  static double Find(const std::map<std::string, double>& times, const std::string& name) {
    const auto found = times.find(name);
    return found == times.end() ? 0.0 : found->second;
  }

  std::map<std::string, double> m_times;
  std::map<std::string, double> m_cpuTimes;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double plainProfile = reporter.Time("BM_PlainProfileBytes/real_time");
  const double saveLoad = reporter.Time("BM_SaveLoadProfile/real_time");
  const double plainConfig = reporter.Time("BM_PlainConfigBytes/real_time");
  const double plug = reporter.Time("BM_WritePlug/real_time");
  std::printf("\nRatios (same run):\n");
  if (plainProfile > 0 && saveLoad > 0)
    std::printf(
        "  SaveProfile + LoadProfile / plain write+rename+read of the same bytes: %.2f "
        "(goal <= 3)\n",
        saveLoad / plainProfile);
  // The processor's share alone: what the ratio comes to where syncing the disk costs little.
  const double plainProfileCpu = reporter.CpuTime("BM_PlainProfileBytes/real_time");
  const double saveLoadCpu = reporter.CpuTime("BM_SaveLoadProfile/real_time");
  if (plainProfileCpu > 0 && saveLoadCpu > 0)
    std::printf("  the same in processor time: %.2f\n", saveLoadCpu / plainProfileCpu);
  if (plainConfig > 0 && plug > 0)
    std::printf("  WritePlug / plain write+rename+read of config.ini's bytes: %.2f\n",
                plug / plainConfig);
  const double plainMacros = reporter.Time("BM_PlainMacroWrites/real_time");
  const double saveMacros = reporter.Time("BM_SaveMacros/real_time");
  if (plainMacros > 0 && saveMacros > 0)
    std::printf(
        "  SaveMacro of 61 macros (list rebuilt each time) / plain writes of their bytes: %.2f\n",
        saveMacros / plainMacros);
  const double plainListing = reporter.Time("BM_PlainMacroListing/real_time");
  const double rebuild = reporter.Time("BM_RebuildMacroList/real_time");
  if (plainListing > 0 && rebuild > 0)
    std::printf("  RebuildMacroList of 61 macros / plain listing of the folder: %.2f\n",
                rebuild / plainListing);
  benchmark::Shutdown();
  return 0;
}
