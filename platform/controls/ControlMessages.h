#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/graphics/Color.h"

// The standard controls' styles, notification codes and virtual keys, with the values the
// system's tables use, and the records their messages point to. The window messages
// themselves (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOREDIT, WM_VSCROLL, ...) and BN_CLICKED and
// EN_CHANGE live in platform/MessageIds.h.

namespace platform {

// Push button styles (the low word of the window style).
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0000;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr std::uint32_t BS_OWNERDRAW = 0x000B;
inline constexpr std::uint32_t BS_TYPEMASK = 0x000F;

// Static text styles.
inline constexpr std::uint32_t SS_LEFT = 0x0000;
inline constexpr std::uint32_t SS_CENTER = 0x0001;
inline constexpr std::uint32_t SS_RIGHT = 0x0002;
inline constexpr std::uint32_t SS_TYPEMASK = 0x001F;
inline constexpr std::uint32_t SS_NOTIFY = 0x0100;
inline constexpr std::uint32_t SS_CENTERIMAGE = 0x0200;  // centred vertically
inline constexpr std::uint32_t STN_CLICKED = 0;

// Edit styles and notifications.
inline constexpr std::uint32_t ES_LEFT = 0x0000;
inline constexpr std::uint32_t ES_CENTER = 0x0001;
inline constexpr std::uint32_t ES_RIGHT = 0x0002;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr std::uint32_t ES_READONLY = 0x0800;
inline constexpr std::uint32_t ES_NUMBER = 0x2000;
inline constexpr std::uint32_t EN_SETFOCUS = 0x0100;
inline constexpr std::uint32_t EN_KILLFOCUS = 0x0200;
inline constexpr std::uint32_t EN_UPDATE = 0x0400;
inline constexpr std::uint32_t EN_MAXTEXT = 0x0501;

// List box styles, notifications and the "no item" answer.
inline constexpr std::uint32_t LBS_NOTIFY = 0x0001;
inline constexpr std::uint32_t LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr std::uint32_t LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr std::uint32_t LBN_SELCHANGE = 1;
inline constexpr std::uint32_t LBN_DBLCLK = 2;
inline constexpr std::uint32_t LBN_SETFOCUS = 4;
inline constexpr std::uint32_t LBN_KILLFOCUS = 5;
inline constexpr int LB_ERR = -1;

// Scroll bar styles and the scroll codes of WM_HSCROLL/WM_VSCROLL (low word of wParam).
inline constexpr std::uint32_t SBS_HORZ = 0x0000;
inline constexpr std::uint32_t SBS_VERT = 0x0001;
inline constexpr std::uint32_t SB_LINEUP = 0;
inline constexpr std::uint32_t SB_LINELEFT = 0;
inline constexpr std::uint32_t SB_LINEDOWN = 1;
inline constexpr std::uint32_t SB_LINERIGHT = 1;
inline constexpr std::uint32_t SB_PAGEUP = 2;
inline constexpr std::uint32_t SB_PAGELEFT = 2;
inline constexpr std::uint32_t SB_PAGEDOWN = 3;
inline constexpr std::uint32_t SB_PAGERIGHT = 3;
inline constexpr std::uint32_t SB_THUMBPOSITION = 4;
inline constexpr std::uint32_t SB_THUMBTRACK = 5;
inline constexpr std::uint32_t SB_TOP = 6;
inline constexpr std::uint32_t SB_LEFT = 6;
inline constexpr std::uint32_t SB_BOTTOM = 7;
inline constexpr std::uint32_t SB_RIGHT = 7;
inline constexpr std::uint32_t SB_ENDSCROLL = 8;

// Report list styles, column formats, item states.
inline constexpr std::uint32_t LVS_REPORT = 0x0001;
inline constexpr std::uint32_t LVS_SINGLESEL = 0x0004;
inline constexpr std::uint32_t LVS_SHOWSELALWAYS = 0x0008;
inline constexpr std::uint32_t LVS_NOSORTHEADER = 0x8000;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr std::uint32_t LVIS_FOCUSED = 0x0001;
inline constexpr std::uint32_t LVIS_SELECTED = 0x0002;

// WM_NOTIFY codes.
inline constexpr int NM_CLICK = -2;
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RCLICK = -5;
inline constexpr int NM_CUSTOMDRAW = -12;
inline constexpr int LVN_ITEMCHANGED = -101;
inline constexpr int LVN_COLUMNCLICK = -108;
inline constexpr int LVN_BEGINDRAG = -109;
inline constexpr int HDN_ITEMCHANGED = -321;
inline constexpr int HDN_ITEMCLICK = -322;
inline constexpr int HDN_DIVIDERDBLCLICK = -325;
inline constexpr int HDN_BEGINTRACK = -326;
inline constexpr int HDN_ENDTRACK = -327;
inline constexpr int HDN_TRACK = -328;

// Virtual keys the controls act on.
inline constexpr std::uint32_t VK_BACK = 0x08;
inline constexpr std::uint32_t VK_TAB = 0x09;
inline constexpr std::uint32_t VK_RETURN = 0x0D;
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
inline constexpr std::uint32_t VK_PRIOR = 0x21;
inline constexpr std::uint32_t VK_NEXT = 0x22;
inline constexpr std::uint32_t VK_END = 0x23;
inline constexpr std::uint32_t VK_HOME = 0x24;
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_UP = 0x26;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DOWN = 0x28;
inline constexpr std::uint32_t VK_INSERT = 0x2D;
inline constexpr std::uint32_t VK_DELETE = 0x2E;

// WM_CTLCOLOR* messages: wParam points to this record, filled in with the defaults, and
// lParam is the control's handle. A parent that wants other colours changes them and
// answers non-zero.
struct ControlColors {
  ColorRef text;
  ColorRef background;
};

// WM_DRAWITEM (sent to an owner-drawn control's parent): wParam is the control id, lParam
// points to this record. The context draws on the control, (0, 0) its top-left corner.
inline constexpr std::uint32_t ODS_SELECTED = 0x0001;
inline constexpr std::uint32_t ODS_DISABLED = 0x0004;
inline constexpr std::uint32_t ODS_FOCUS = 0x0010;
inline constexpr std::uint32_t ODS_HOTLIGHT = 0x0040;
class DeviceContext;
struct DrawItemInfo {
  std::uint32_t controlId;
  WindowHandle control;
  int itemId;               // the list item, -1 for a button
  std::uint32_t itemState;  // ODS_* bits
  DeviceContext* dc;
  Rect itemRect;
  std::uint64_t itemData;
};

// WM_NOTIFY: wParam is the control id, lParam points to a record that starts with this.
struct NotifyHeader {
  WindowHandle from;
  std::uint32_t idFrom;
  int code;
};

// HDN_* notifications of a header. `item` is the column; `width` its width (the new one
// while tracking). A non-zero answer to HDN_BEGINTRACK keeps the column from being resized.
struct HeaderNotify {
  NotifyHeader hdr;
  int item;
  int button;  // 0 left, 1 right
  int width;
};

// LVN_* and NM_* notifications of a report list. `item` is -1 when the point is not on an
// item; for LVN_COLUMNCLICK `subItem` is the column.
struct ListViewNotify {
  NotifyHeader hdr;
  int item;
  int subItem;
  std::uint32_t newState;
  std::uint32_t oldState;
  std::uint32_t changed;  // LVIF_STATE when the state changed
  Point point;
  std::uint64_t itemData;
};
inline constexpr std::uint32_t LVIF_STATE = 0x0008;

// NM_CUSTOMDRAW of a report list, sent before each item is drawn (CDDS_ITEMPREPAINT). The
// parent may change the colours and answer CDRF_DODEFAULT, or draw the item itself with the
// context and answer CDRF_SKIPDEFAULT.
inline constexpr std::uint32_t CDDS_ITEMPREPAINT = 0x00010001;
inline constexpr LParam CDRF_DODEFAULT = 0;
inline constexpr LParam CDRF_SKIPDEFAULT = 4;
struct CustomDrawInfo {
  NotifyHeader hdr;
  std::uint32_t drawStage;
  DeviceContext* dc;
  Rect rect;
  int item;
  std::uint32_t itemState;  // LVIS_* bits
  std::uint64_t itemData;
  ColorRef text;
  ColorRef background;
};

}  // namespace platform
