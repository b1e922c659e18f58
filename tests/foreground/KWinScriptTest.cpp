/*
 * Checks the KWin script built for a D-Bus unique name: it must call back that name's Activated
 * method on the PV37 foreground object, and, when node is installed, node --check must accept it
 * as JavaScript.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foreground/KWinScript.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(KWinScript, IsJavaScriptThatCallsUsBack) {
  const std::string script = platform::KWinScript(":1.42");
  EXPECT_NE(script.find(R"(callDBus(":1.42", "/org/tolvane/PV37/Foreground", )"
                        R"("org.tolvane.PV37.Foreground", "Activated")"),
            std::string::npos)
      << script;
  // The skip comes after the text check, so the text is checked even without node.
  if (testsupport::FindProgram("node").empty()) GTEST_SKIP() << "node is not installed";
  testsupport::TempFolder folder;
  std::ofstream(folder.Path() + "/script.js") << script;
  testsupport::ChildProcess check(
      {testsupport::FindProgram("node"), "--check", folder.Path() + "/script.js"});
  // --check parses the file without running it; exit status 0 means the syntax is valid.
  EXPECT_EQ(check.Wait(), 0);
}

}  // namespace
