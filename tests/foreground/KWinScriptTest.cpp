#include <gtest/gtest.h>

#include <fstream>

#include "ChildProcess.h"
#include "platform/foreground/KWinScript.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(KWinScript, IsJavaScriptThatCallsUsBack) {
  const std::string script = platform::KWinScript(":1.42");
  EXPECT_NE(script.find(R"(callDBus(":1.42", "/org/tolvane/PV37/Foreground", )"
                        R"("org.tolvane.PV37.Foreground", "Activated")"),
            std::string::npos)
      << script;
  if (foreground_test::FindProgram("node").empty()) GTEST_SKIP() << "node is not installed";
  testsupport::TempFolder folder;
  std::ofstream(folder.Path() + "/script.js") << script;
  foreground_test::ChildProcess check(
      {foreground_test::FindProgram("node"), "--check", folder.Path() + "/script.js"});
  EXPECT_EQ(check.Wait(), 0);
}

}  // namespace
