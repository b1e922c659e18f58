// Reading and parsing INI files of 10 and 20 MB that are nothing but line breaks (the
// worst case: every byte or unit a line of its own), against reading the same bytes
// plainly. Prints the time ratios (wall-clock time, reading included) and the peak memory the
// parse took per byte of file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/support/MedianReporter.h"
#include "platform/FileIo.h"
#include "store/IniFile.h"

namespace {

constexpr std::size_t kMegabyte = 1u << 20;

struct Sample {
  const char* name;
  std::string bytes;
};

std::string NewlineFile(std::size_t size, bool wide) {
  if (!wide) return std::string(size, '\n');
  std::string bytes("\xFF\xFE", 2);
  while (bytes.size() + 4 <= size) bytes.append("\r\0\n\0", 4);
  return bytes;
}

class BenchFolder {
 public:
  BenchFolder() {
    char pattern[] = "/tmp/pv37-ini-bench-XXXXXX";
    m_path = std::string(mkdtemp(pattern)) + "/";
  }
  ~BenchFolder() { std::filesystem::remove_all(m_path); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(m_path + name, std::ios::binary) << bytes;
    return m_path + name;
  }

 private:
  std::string m_path;
};

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

std::string PathFor(std::size_t megabytes, bool wide) {
  const std::string name = std::to_string(megabytes) + (wide ? "-utf16.ini" : "-8bit.ini");
  static std::map<std::string, std::string> written;
  auto found = written.find(name);
  if (found == written.end())
    found =
        written.emplace(name, Folder().Write(name, NewlineFile(megabytes * kMegabyte, wide))).first;
  return found->second;
}

void BM_PlainRead(benchmark::State& state) {
  const std::string path = PathFor(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    std::string bytes;
    benchmark::DoNotOptimize(platform::ReadRegularFile(path, 64 * kMegabyte, bytes));
    benchmark::DoNotOptimize(bytes.data());
  }
}

void BM_LoadIni(benchmark::State& state) {
  const std::string path = PathFor(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    const store::IniDocument doc = store::IniFile(path).Load();
    benchmark::DoNotOptimize(doc.ReadInt(u"GROUP", u"RepotRate", 3));
  }
}

BENCHMARK(BM_PlainRead)->Args({10, 0})->Args({10, 1})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIni)
    ->Args({10, 0})
    ->Args({20, 0})
    ->Args({10, 1})
    ->Args({20, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

std::size_t StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stoul(line.substr(std::string(field).size()));
  return 0;
}

// The growth of the peak resident size while one load runs, per byte of the file.
double PeakPerByte(const std::string& path) {
  std::ofstream("/proc/self/clear_refs") << "5";  // starts a new peak at the current size
  const std::size_t before = StatusKilobytes("VmRSS:");
  {
    const store::IniDocument doc = store::IniFile(path).Load();
    benchmark::DoNotOptimize(doc.ReadInt(u"GROUP", u"RepotRate", 3));
  }
  const std::size_t peak = StatusKilobytes("VmHWM:");
  return static_cast<double>(peak - before) * 1024.0 /
         static_cast<double>(std::filesystem::file_size(path));
}

}  // namespace

int main(int argc, char** argv) {
  // A fixed threshold: large buffers come from and go back to the system each time, so
  // the resident size shows what each load takes.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  const double peak8 = PeakPerByte(PathFor(10, false));
  const double peak16 = PeakPerByte(PathFor(10, true));
  return benchsupport::RunBenchmarks(
      argc, argv, benchsupport::Clock::kWall,
      [&](const benchsupport::MedianReporter& medians, benchsupport::RatioSummary& summary) {
        summary.Figure("peak memory / file size, 10 MB of 8-bit line breaks", peak8, "", "<= 4");
        summary.Figure("peak memory / file size, 10 MB of UTF-16 line breaks", peak16, "", "<= 4");
        for (const char* kind : {"0", "1"}) {
          const std::string words = *kind == '0' ? "8-bit" : "UTF-16";
          const std::string suffix = std::string("/") + kind;
          const double ten = medians.Seconds("BM_LoadIni/10" + suffix);
          summary.Ratio(words + ": load / plain read of 10 MB", ten,
                        medians.Seconds("BM_PlainRead/10" + suffix), "<= 10");
          summary.Ratio(words + ": load of 20 MB / of 10 MB",
                        medians.Seconds("BM_LoadIni/20" + suffix), ten, "linear: 2");
        }
      });
}
