// Load + parse of a generated description file, ours against pugixml on the same file
// in the same run. The summary prints our time as a ratio of pugixml's (CPU time: the
// machines are shared, and waiting for another process is not the parser's cost).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "bench/support/MedianReporter.h"
#include "xml/CXmlDoc.h"

namespace {

// Sections of entries as in Strings.xml and Buttons.xml, with a few references, until
// the text reaches `bytes`.
std::string DescriptionText(std::size_t bytes) {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<STRINGS>\n";
  for (int section = 0; text.size() < bytes; ++section) {
    text += "  <SECTION_" + std::to_string(section) + ">\n";
    for (int entry = 0; entry < 40; ++entry) {
      const std::string name = "BUTTON_ENTRY_" + std::to_string(entry);
      text += "    <" + name + ">" + name + "," + std::to_string(entry * 7) + ",120,64,24," +
              "Press &amp; hold for t&#228;st,FALSE</" + name + ">\n";
    }
    text += "    <!-- layout of section " + std::to_string(section) + " -->\n";
    text += "  </SECTION_" + std::to_string(section) + ">\n";
  }
  return text + "</STRINGS>\n";
}

class DescriptionFile {
 public:
  explicit DescriptionFile(std::size_t bytes)
      : m_path(std::filesystem::temp_directory_path() /
               ("pv37-xml-bench-" + std::to_string(::getpid()) + "-" + std::to_string(bytes) +
                ".xml")) {
    const std::string text = DescriptionText(bytes);
    std::ofstream(m_path, std::ios::binary) << text;
    m_size = text.size();
  }
  ~DescriptionFile() { std::filesystem::remove(m_path); }

  std::string Path() const { return m_path.string(); }
  std::size_t Size() const { return m_size; }

 private:
  std::filesystem::path m_path;
  std::size_t m_size = 0;
};

const DescriptionFile& File(std::size_t bytes) {
  static std::map<std::size_t, DescriptionFile> files;
  return files.try_emplace(bytes, bytes).first->second;
}

// The module-wide documents are reloaded in place (language changes, page starts), so
// one document is loaded again and again; a new document per load is measured as well.
void BM_CXmlDocLoad(benchmark::State& state) {
  const DescriptionFile& file = File(static_cast<std::size_t>(state.range(0)));
  xml::CXmlDoc document;
  for (auto _ : state) benchmark::DoNotOptimize(document.Load(std::string_view(file.Path())));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Size()));
}

void BM_PugixmlLoad(benchmark::State& state) {
  const DescriptionFile& file = File(static_cast<std::size_t>(state.range(0)));
  pugi::xml_document document;
  for (auto _ : state) benchmark::DoNotOptimize(document.load_file(file.Path().c_str()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Size()));
}

void BM_CXmlDocLoadNew(benchmark::State& state) {
  const DescriptionFile& file = File(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    xml::CXmlDoc document;
    benchmark::DoNotOptimize(document.Load(std::string_view(file.Path())));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Size()));
}

void BM_PugixmlLoadNew(benchmark::State& state) {
  const DescriptionFile& file = File(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_file(file.Path().c_str()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Size()));
}

BENCHMARK(BM_CXmlDocLoad)->Arg(50 << 10)->Arg(5 << 20);
BENCHMARK(BM_PugixmlLoad)->Arg(50 << 10)->Arg(5 << 20);
BENCHMARK(BM_CXmlDocLoadNew)->Arg(50 << 10)->Arg(5 << 20);
BENCHMARK(BM_PugixmlLoadNew)->Arg(50 << 10)->Arg(5 << 20);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunBenchmarks(
      argc, argv, benchsupport::Clock::kCpu,
      [](const benchsupport::MedianReporter& medians, benchsupport::RatioSummary& summary) {
        for (const std::string variant : {"", "New"}) {
          for (const std::string size : {"51200", "5242880"}) {
            const std::string ours = "BM_CXmlDocLoad" + variant + "/" + size;
            const std::string theirs = "BM_PugixmlLoad" + variant + "/" + size;
            summary.Ratio(ours + ": CXmlDoc / pugixml", medians.Seconds(ours),
                          medians.Seconds(theirs), "<= 1.50");
            summary.Figure(ours + ": CXmlDoc", medians.Counter(ours, "bytes_per_second") / 1e6,
                           "MB/s", {}, 0);
            summary.Figure(ours + ": pugixml", medians.Counter(theirs, "bytes_per_second") / 1e6,
                           "MB/s", {}, 0);
          }
        }
      });
}
