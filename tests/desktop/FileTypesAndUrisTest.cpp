/*
 * Table tests for two portal helpers. PathFromFileUri turns only local file URIs into decoded
 * paths and gives nullopt for anything else. FileTypeFilter matches names by extension regardless
 * of case and builds the case-free glob patterns that the chooser requests carry.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/desktop/FileTypeFilter.h"
#include "platform/desktop/FileUri.h"

namespace platform {
namespace {

TEST(FileUriTest, LocalFileUrisGiveTheirDecodedPath) {
  // A URI is refused when an escape is cut short or not hex, when it decodes to a NUL byte, when
  // the host is neither empty nor localhost, when the scheme is not file, or when no absolute path
  // follows. A query or fragment is dropped.
  const struct {
    const char* uri;
    std::optional<std::string> path;
  } cases[] = {
      {"file:///home/player/Game%201.ini", "/home/player/Game 1.ini"},
      {"file://localhost/tmp/%E4%B8%80.ini", "/tmp/一.ini"},
      {"file:///tmp/%2e%2E", "/tmp/.."},  // decoded as written; the caller opens what it names
      {"file:///tmp/x.ini?raw#top", "/tmp/x.ini"},
      {"file:///tmp/cut%4", std::nullopt},
      {"file:///tmp/bad%zz", std::nullopt},
      {"file:///tmp/nul%00.ini", std::nullopt},
      {"file://server/share/x.ini", std::nullopt},
      {"sftp://server/x.ini", std::nullopt},
      {"file:relative.ini", std::nullopt},
      {"file://", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.uri);
    EXPECT_EQ(PathFromFileUri(entry.uri), entry.path);
  }
}

TEST(FileTypeFilterTest, MatchesExtensionsWithoutRegardToCase) {
  const FileTypeFilter profiles{u"Profiles", {"ini", "macro"}};
  // With no extensions, this filter matches every name.
  const FileTypeFilter everything{u"All files", {}};
  const struct {
    const char* name;
    bool profile;
  } cases[] = {
      {"Game.ini", true}, {"GAME.INI", true},      {"a.Macro", true},  {"ini", false},
      {".ini", false},    {"Game.ini.bak", false}, {"Gameini", false}, {"x.inix", false},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(profiles.Matches(entry.name), entry.profile);
    EXPECT_TRUE(everything.Matches(entry.name));
  }
  // Each letter becomes a lower-upper bracket class, a digit stays as written, and any other
  // character is bracketed, so a '*' matches only itself.
  EXPECT_EQ(FileTypeFilter::CaseFreePattern("ini"), "*.[iI][nN][iI]");
  EXPECT_EQ(FileTypeFilter::CaseFreePattern("Mp3"), "*.[mM][pP]3");
  EXPECT_EQ(FileTypeFilter::CaseFreePattern("a*b"), "*.[aA][*][bB]");
}

}  // namespace
}  // namespace platform
