#include "platform/foreground/KWinScript.h"

#include "platform/foreground/DesktopBusNames.h"

namespace platform {

// Builds the JavaScript that KWin runs. report() calls Activated on busName's object with the
// window's pid, class and desktop file name, or 0 and empty strings when there is no window. The
// script connects report() to whichever activation signal exists and reports the current window
// once.
std::string KWinScript(const std::string& busName) {
  // The four quoted callDBus target arguments: bus name, object path, interface and method. The
  // bus name is inserted as given, for example ":1.42".
  const std::string target = "\"" + busName + "\", \"" + kForegroundObjectPath + "\", \"" +
                             kForegroundInterface + "\", \"Activated\"";
  return "function report(window) {\n"
         "    callDBus(" +
         target +
         ",\n"
         "             window ? window.pid : 0,\n"
         "             window ? String(window.resourceClass) : \"\",\n"
         "             window ? String(window.desktopFileName || \"\") : \"\");\n"
         "}\n"
         "if (workspace.windowActivated) {\n"
         "    workspace.windowActivated.connect(report);\n"
         "    report(workspace.activeWindow);\n"
         "} else {\n"
         "    workspace.clientActivated.connect(report);\n"
         "    report(workspace.activeClient);\n"
         "}\n";
}

}  // namespace platform
