/*
 * Builds the loading popup: Create makes a hidden window of the template size, and its creation
 * handler loads the mask, background and fill skins and the caption, creates the bar at the
 * background's size and shapes the window by the mask. MoveToTopCentre and ShowNow then place and
 * show it, SetProgress moves the bar, and Return and Escape are swallowed.
 */
#include "service/loading/CProgressDlg.h"

#include "controls/MaskRegion.h"
#include "controls/SkinImage.h"
#include "platform/display/PaintDC.h"
#include "protocol/WindowTitles.h"
#include "service/ServiceFiles.h"
#include "service/loading/RepaintNow.h"
#include "xml/CXmlDoc.h"
#include "xml/XmlLookup.h"

namespace service {
namespace {

constexpr std::uint32_t kVirtualKeyReturn = 0x0D;
constexpr std::uint32_t kVirtualKeyEscape = 0x1B;

}  // namespace

CProgressDlg::~CProgressDlg() { Destroy(); }

bool CProgressDlg::Create(platform::WindowHandle owner, const std::string& exeFolder) {
  // The folder is stored before the window is created, because OnCreate reads it.
  m_exeFolder = exeFolder;
  if (!Window::Create(u"", {0, 0, kTemplateSize.width, kTemplateSize.height}, 0, owner,
                      platform::WS_POPUP | platform::WS_SYSMENU))
    return false;
  // With the range 0..100, SetProgress takes percentages directly.
  m_bar.SetRange(0, 100);
  return true;
}

bool CProgressDlg::OnCreate() {
  // The folder is joined without a separator, so it must end with one.
  const std::string skins = m_exeFolder + "skins/";
  controls::LoadSkinImage(skins + "updatebar_Mask.BMP", m_mask);
  controls::LoadSkinImage(skins + "updatebar_n.jpg", m_background, &m_backgroundSize);
  platform::Bitmap fill;
  controls::LoadSkinImage(skins + "updatebar_o.jpg", fill);

  xml::CXmlDoc strings;
  strings.Load(m_exeFolder + kStringsFile);
  // The caption is the LOADING value under NOTCHLET in the strings document.
  m_text = xml::GetXmlValue(strings, u"NOTCHLET", u"LOADING");

  m_bar.Create({0, 0, m_backgroundSize.width, m_backgroundSize.height}, m_text, Handle());
  m_bar.SetImages(m_background, fill);
  // Without a usable mask, no region is set and the window stays rectangular.
  if (auto region = controls::RegionFromMask(m_mask))
    SetRegion(std::make_shared<const platform::Region>(std::move(*region)));
  SetTitle(protocol::kProgressDialogTitle);
  return true;
}

void CProgressDlg::MoveToTopCentre(platform::Size screen) {
  // The position is centred on the background's size, not the window's, so the bar is centred and
  // the larger window reaches right and down: a 1920 × 1080 screen with a 400 × 60 background
  // gives left 760, top 510.
  const int left = (screen.width - m_backgroundSize.width) / 2;
  const int top = (screen.height - m_backgroundSize.height) / 2;
  SetTopMost(true);
  SetWindowRect({left, top, left + kTemplateSize.width, top + kTemplateSize.height});
}

void CProgressDlg::ShowNow() {
  SetVisible(true);
  // Painted at once, because the busy service thread will not serve the paint queue soon.
  RepaintNow(*this);
}

void CProgressDlg::OnPaint() {
  platform::PaintDC dc(*this);
  // Only the background is painted here; the bar is a child window and paints itself.
  dc.Blit({0, 0}, m_background);
}

void CProgressDlg::OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) {
  // The loading window cannot be closed from the keyboard while the profile is pushed.
  if (virtualKey == kVirtualKeyEscape || virtualKey == kVirtualKeyReturn) return;
  Window::OnKeyDown(virtualKey, keyFlags);
}

void CProgressDlg::OnDestroy() {
  Window::OnDestroy();
  // The skins are dropped with the window; the bar keeps its own stretched copies.
  m_mask.Reset();
  m_background.Reset();
}

}  // namespace service
