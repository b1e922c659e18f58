// pv37-profile: shows, checks and creates the configuration system's data
// folder (config.ini and the profile files) from the command line.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LoadableFile.h"
#include "PrintableText.h"
#include "ProfileDescriber.h"
#include "RepairReport.h"
#include "model/FixedText.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "store/ConfigFile.h"
#include "store/IniFile.h"
#include "store/ProfileFile.h"
#include "store/ProfileName.h"
#include "store/ProfileRecords.h"

namespace {

// The exit statuses listed in the help text; Fail returns kExitUsage.
constexpr int kExitFine = 0;
constexpr int kExitRepairsFound = 1;
constexpr int kExitUsage = 2;

constexpr char kHelp[] =
    "Usage: pv37-profile <command> <path> [--slot N]\n"
    "\n"
    "Shows, checks and creates the Tolvane PV37 data folder: config.ini and the\n"
    "profile files in its Profiles folder.\n"
    "\n"
    "Commands:\n"
    "  init  <data folder>  create the folder with the first-run files: config.ini,\n"
    "                       Profiles/ and the four default profiles. Files that\n"
    "                       exist are kept; only what is missing is added, and\n"
    "                       listed.\n"
    "  show  <path>         print in plain words what the files hold: settings, the\n"
    "                       four mode slots with their named profiles, and for each\n"
    "                       profile its linked programs, lighting and every key that\n"
    "                       is not default.\n"
    "  check <path>         say what loading would repair, and why. Changes nothing.\n"
    "\n"
    "<path> is a data folder, a config.ini, or one profile file (*.ini). In a data\n"
    "folder, a file that is a link leading out of the folder is not followed.\n"
    "\n"
    "Options:\n"
    "  --slot N    for a single profile file: the mode slot 0..3 whose default\n"
    "              colours the repair uses (default 0).\n"
    "  -h, --help  show this help.\n"
    "\n"
    "Exit status: 0 fine, 1 check found something to repair, 2 usage or file error.\n";

// Any existing folder counts as a data folder, and any regular file not named config.ini counts as
// a profile file.
enum class PathKind { kMissing, kDataFolder, kConfigFile, kProfileFile, kOther };

// Makes sure there is a trailing slash so that appending a file name forms a path; an empty input
// becomes "/".
std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Keeps the trailing slash; for example "a/b.ini" gives "a/", and a bare "config.ini" gives "./".
std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Uses stat, which follows links, so a link to a folder counts as a data folder and a broken link
// counts as kMissing. The name test ignores case, so CONFIG.INI is a config file too.
PathKind KindOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return PathKind::kMissing;
  if (S_ISDIR(info.st_mode)) return PathKind::kDataFolder;
  if (!S_ISREG(info.st_mode)) return PathKind::kOther;
  if (platform::EqualsNoCase(FileNameOf(path), "config.ini")) return PathKind::kConfigFile;
  return PathKind::kProfileFile;
}

// A folder that cannot be opened gives an empty set, since the error goes into `error` rather than
// being thrown.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.insert(entry.path().filename().string());
  return names;
}

// Every error reported through here exits with kExitUsage (2).
int Fail(const std::string& message) {
  std::cerr << "pv37-profile: " << message << "\n";
  return kExitUsage;
}

// Reads config.ini as the service would, without writing anything; `readable` false reads
// nothing from the file, as a load that cannot read it.
std::unique_ptr<store::ConfigRecord> ReadConfigOnly(const std::string& dataFolder, bool readable) {
  // Starts from the reset values, so fields the document lacks keep them; the repairs then change
  // only this in-memory record.
  auto record = std::make_unique<store::ConfigRecord>();
  store::ResetConfig(*record);
  store::IniDocument doc =
      readable ? store::IniFile(store::ConfigPath(dataFolder)).Load() : store::IniDocument();
  std::vector<int> created;
  store::ReadConfigDocument(doc, *record, created);
  store::RepairConfig(*record);
  return record;
}

// Reads a profile file as the service would (reset, read, repair), without writing.
std::unique_ptr<store::ProfileBlock> ReadProfileOnly(const std::string& path, int slot) {
  auto block = std::make_unique<store::ProfileBlock>();
  store::ResetProfile(*block);
  // `slot` selects which mode slot's default colours RepairProfile uses.
  store::ReadProfileDocument(store::IniFile(path).Load(), *block);
  store::RepairProfile(*block, slot);
  return block;
}

std::string ProfileTitle(const std::string& path, std::u16string_view name) {
  return "Profile \"" + Printable(name) + "\" (" + Printable(path) + ")";
}

// The file is loaded twice: here only for the raw profile name used in the title, and again inside
// ReadProfileOnly for the repaired block.
void ShowProfileFile(ProfileDescriber& describer, const std::string& path, int slot) {
  const store::IniDocument doc = store::IniFile(path).Load();
  const std::u16string name = doc.ReadString(store::kProfileSection, store::kProfileNameKey, u"");
  describer.DescribeProfile(*ReadProfileOnly(path, slot), ProfileTitle(path, name));
}

// For a config.ini path, the folder holding it is the data folder; for example "x/config.ini"
// describes x/ and the profile of each slot.
int Show(const std::string& path, PathKind kind, int slot) {
  ProfileDescriber describer(std::cout);
  if (kind == PathKind::kProfileFile) {
    ShowProfileFile(describer, path, slot);
    return kExitFine;
  }
  const std::string dataFolder = kind == PathKind::kDataFolder ? WithSlash(path) : FolderOf(path);
  const std::string configPath = store::ConfigPath(dataFolder);
  // A missing config.ini is an error here, while an unreadable one is still described with its
  // reset values.
  if (!SomethingAt(configPath))
    return Fail("there is no config.ini in \"" + Printable(dataFolder) +
                "\" (\"init\" creates one)");
  const std::optional<std::string> unreadable = UnreadableBecause(configPath, dataFolder);
  if (unreadable)
    std::cout << "config.ini is not read (" << *unreadable
              << "): a load starts from the reset values shown here.\n";
  const auto record = ReadConfigOnly(dataFolder, !unreadable);
  describer.DescribeConfig(*record);
  // A slot's profile file is described only when its name is valid, the file exists and a load
  // would read it; otherwise the reason is printed and the loop moves on.
  for (int s = 0; s < store::kSlotCount; ++s) {
    const std::u16string name(model::FixedText(record->slots[s].profileName));
    std::cout << "\n";
    if (const auto problem = store::ProfileNameProblem(name)) {
      std::cout << "Slot " << s << ": no profile file (" << *problem << ")\n";
      continue;
    }
    const std::string file = store::ProfilePath(dataFolder, name);
    if (!SomethingAt(file)) {
      std::cout << ProfileTitle(file, name) << "\n  The file is missing; the profile has its "
                << "reset values.\n";
      continue;
    }
    if (const auto reason = UnreadableBecause(file, dataFolder)) {
      std::cout << ProfileTitle(file, name) << "\n  The file is not read (" << *reason
                << "); the profile has its reset values.\n";
      continue;
    }
    // The slot number is passed so that the repair uses this slot's default colours.
    ShowProfileFile(describer, file, s);
  }
  return kExitFine;
}

int Check(const std::string& path, PathKind kind, int slot) {
  RepairReport report(std::cout);
  // A single profile file is checked with the --slot value; anything else is checked as a whole
  // data folder, including the folder of a config.ini path.
  if (kind == PathKind::kProfileFile)
    report.CheckProfile(path, slot, std::nullopt, std::nullopt);
  else
    report.CheckDataFolder(kind == PathKind::kDataFolder ? WithSlash(path) : FolderOf(path));
  if (report.Repairs() == 0) {
    std::cout << "Nothing to repair.\n";
    return kExitFine;
  }
  // The count is pluralised, for example "1 repair." or "3 repairs.", and exit 1 tells scripts
  // that the check found something to repair.
  std::cout << report.Repairs() << (report.Repairs() == 1 ? " repair.\n" : " repairs.\n");
  return kExitRepairsFound;
}

int Init(const std::string& path) {
  const std::string dataFolder = WithSlash(path);
  const std::string profiles = store::ProfilesFolder(dataFolder);
  // These snapshots are taken before LoadConfig runs; the list of created files is what appears
  // after the load but was not there before.
  const bool hadConfig = SomethingAt(store::ConfigPath(dataFolder));
  const std::set<std::string> hadProfiles = FilesIn(profiles);
  // The Profiles folder is created before the load.
  if (!platform::EnsureFolder(profiles))
    return Fail("cannot create the folder \"" + Printable(profiles) + "\"");
  auto record = std::make_unique<store::ConfigRecord>();
  store::ResetConfig(*record);
  const store::StoreResult loaded = store::LoadConfig(*record, dataFolder);
  // A failed load ends init with the store's own message.
  if (!loaded) return Fail(Printable(loaded.message));
  std::vector<std::string> created;
  if (!hadConfig) created.push_back(store::ConfigPath(dataFolder));
  for (const auto& slot : record->slots) {
    const std::u16string name(model::FixedText(slot.profileName));
    const std::string file = store::ProfilePath(dataFolder, name);
    // A profile is listed only if its name is valid, it was not in Profiles before, it exists now
    // and it is not already listed, so two slots naming the same profile list it once.
    if (!store::ProfileNameProblem(name) && !hadProfiles.contains(FileNameOf(file)) &&
        SomethingAt(file) && std::find(created.begin(), created.end(), file) == created.end())
      created.push_back(file);
  }
  std::cout << "Data folder ready: " << Printable(dataFolder) << "\n";
  if (created.empty()) std::cout << "  Every first-run file was there; nothing was created.\n";
  for (const std::string& file : created) std::cout << "  created " << Printable(file) << "\n";
  return kExitFine;
}

// Accepts exactly one digit from 0 to 3; for example "2" gives 2, while "02" or "4" give nullopt.
std::optional<int> ParseSlot(const std::string& text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '3') return std::nullopt;
  return text[0] - '0';
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  int slot = 0;
  // Options may appear anywhere and everything else is positional, so "show --slot 1 dir" and
  // "show dir --slot 1" are the same.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kHelp;
      return kExitFine;
    }
    if (arg == "--slot") {
      // The value is consumed even when it is invalid, and a trailing --slot with nothing after it
      // also fails.
      const auto parsed = i + 1 < argc ? ParseSlot(argv[++i]) : std::nullopt;
      if (!parsed) return Fail("--slot takes a mode slot from 0 to 3");
      slot = *parsed;
      continue;
    }
    // A lone "-" also counts as an unknown option.
    if (arg.starts_with("-")) return Fail("unknown option \"" + Printable(arg) + "\" (see --help)");
    positional.push_back(arg);
  }
  if (positional.size() != 2)
    return Fail(positional.empty() ? "no command given (see --help)"
                                   : "a command takes exactly one path (see --help)");
  const std::string& command = positional[0];
  const std::string& path = positional[1];
  // init runs before the path is classified, since its folder need not exist yet; --slot has no
  // effect on it.
  if (command == "init") return Init(path);
  if (command != "show" && command != "check")
    return Fail("unknown command \"" + Printable(command) + "\" (see --help)");
  // show and check need an existing folder or regular file; other file types, such as FIFOs, are
  // kOther and are rejected.
  const PathKind kind = KindOf(path);
  if (kind == PathKind::kMissing) return Fail("\"" + Printable(path) + "\" does not exist");
  if (kind == PathKind::kOther)
    return Fail("\"" + Printable(path) + "\" is neither a folder nor a file");
  return command == "show" ? Show(path, kind, slot) : Check(path, kind, slot);
}
