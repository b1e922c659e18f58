// Saving and loading a full profile (all 228 key records in use) and one Plug
// write on a config.ini of normal size, each against writing and reading the
// same file bytes once with plain write, sync, rename and read. Both sides sync
// the file before the rename, as every store write does. Saving 61 macros (each
// save rebuilds the macro list, as the macro page's saves do) against plain
// writes of the same 61 files' bytes, and rebuilding the list of 61 macros
// against a plain listing of the folder. The ratios at the end come from this
// one run, on wall-clock time since the disk's syncs are part of the cost.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/MedianReporter.h"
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

// The file's bytes written, synced and renamed into place once, as plainly as it can be done.
void PlainWriteRename(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  ::fdatasync(fd);
  ::close(fd);
  ::rename(temp.c_str(), path.c_str());
}

// The baseline of a save and a load: the bytes written and renamed once, then read once.
void PlainWriteRenameRead(const std::string& path, const std::string& bytes) {
  PlainWriteRename(path, bytes);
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
    for (const auto& [path, bytes] : files) PlainWriteRename(path, bytes);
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

constexpr benchsupport::TimeRatio kRatios[] = {
    {"SaveProfile + LoadProfile / plain write+rename+read of the bytes", "BM_SaveLoadProfile",
     "BM_PlainProfileBytes", "<= 3"},
    {"WritePlug / plain write+rename+read of config.ini's bytes", "BM_WritePlug",
     "BM_PlainConfigBytes"},
    {"SaveMacro of 61 macros (list rebuilt each time) / plain writes", "BM_SaveMacros",
     "BM_PlainMacroWrites"},
    {"RebuildMacroList of 61 macros / plain listing of the folder", "BM_RebuildMacroList",
     "BM_PlainMacroListing"},
};

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunBenchmarks(argc, argv, benchsupport::Clock::kWall, kRatios);
}
