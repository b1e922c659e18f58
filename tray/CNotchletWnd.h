#pragma once

#include <functional>
#include <memory>

#include "platform/Window.h"
#include "tray/StatusNotifierItem.h"

namespace tray {

// The tray program's window "Tolvane PV37_Notchlet": it learns of the keyboard's arrival and
// removal from the service (21505), reads what the service published, and shows it on the
// tray icon. Closing it ends the program.
class CNotchletWnd : public platform::Window {
 public:
  // `exeFolder` ends with '/'; the settings program is looked for there.
  explicit CNotchletWnd(std::string exeFolder);
  ~CNotchletWnd() override;

  bool CreateTrayWindow();
  const StatusNotifierItem& Item() const { return *m_item; }

 protected:
  bool OnCreate() override;
  void OnDestroy() override;
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override;

 private:
  void Refresh();

  std::string m_exeFolder;
  std::unique_ptr<StatusNotifierItem> m_item;
};

}  // namespace tray
