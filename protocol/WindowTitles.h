#pragma once

#include <string_view>

// Window titles by which programs find each other at the moment of sending.
namespace protocol {

inline constexpr std::u16string_view kServiceWindowTitle = u"Tolvane PV37_Hid";
inline constexpr std::u16string_view kHostWindowTitle = u"Tolvane PV37";
inline constexpr std::u16string_view kPageWindowTitle = u"Tolvane PV37";  // child of the host
inline constexpr std::u16string_view kTrayWindowTitle = u"Tolvane PV37_Notchlet";
inline constexpr std::u16string_view kProfileManagerTitle = u"ManageProfile";
// The service's loading window: its title at creation, then the one the apply gives it.
inline constexpr std::u16string_view kProgressDialogTitle = u"TAMO_PROCESSBAR";
inline constexpr std::u16string_view kProgressBarWindowTitle = u"RuvVestrelProgressbar";

// Windows of neither deliverable that the service closes, destroys or notifies.
inline constexpr std::u16string_view kLaunchProgramTitle = u"Launch_Program";
inline constexpr std::u16string_view kMacroProgramTitle = u"PellamMacro";
inline constexpr std::u16string_view kSingleKeyDialogTitle = u"PELLAM_SingleKey_Dlg";
inline constexpr std::u16string_view kLoadingDialogTitle = u"DLGLoading";
inline constexpr std::u16string_view kOsdWindowTitle = u"Sombrel OSD";

}  // namespace protocol
