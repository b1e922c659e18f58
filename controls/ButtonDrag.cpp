/*
 * Keeps one drag per thread in a thread-local record. Begin fills the record. MoveTo finds the
 * button under the mouse and tells that button's parent only when the accepting target changes.
 * Drop posts the number to the target's parent. A target counts only when it is a CBitmapBtn in
 * the source's top-level window that accepts the parsed number. The payload is parsed again on
 * every move and drop.
 */
#include "controls/ButtonDrag.h"

#include <limits>
#include <utility>

#include "controls/CBitmapBtn.h"
#include "platform/DecimalText.h"
#include "platform/MessageParams.h"
#include "platform/Text.h"
#include "platform/WindowTree.h"
#include "platform/display/InputRouter.h"

namespace controls {

namespace {

struct DragState {
  bool active = false;
  platform::WindowHandle source = 0;
  std::u16string payload;
  // 0 means no target has been told of an enter.
  platform::WindowHandle over = 0;  // the target that heard the number enter
};

// Drags belong to the thread whose buttons they move between.
DragState& State() {
  thread_local DragState state;
  return state;
}

// The drop target under a screen point among the windows of the source's top-level window.
CBitmapBtn* TargetAt(platform::Point screen) {
  platform::WindowTree& tree = platform::WindowTree::Instance();
  const platform::WindowHandle top = tree.TopLevelOf(State().source);
  // A source with no top-level window gives no target.
  if (top == 0) return nullptr;
  // The hit test takes the point relative to the top-level window's origin.
  const platform::WindowHandle hit =
      platform::InputRouter::HitTest(top, screen - tree.ScreenOrigin(top));
  return dynamic_cast<CBitmapBtn*>(platform::WindowFromHandle(hit));
}

void Leave() {
  DragState& state = State();
  // The record is cleared even when the old target no longer resolves to a button, in which case
  // no leave message is sent.
  const platform::WindowHandle over = std::exchange(state.over, 0);
  if (auto* target = dynamic_cast<CBitmapBtn*>(platform::WindowFromHandle(over))) {
    platform::SendToWindow(target->Parent(), kDragOverMessage, kDragLeftButton,
                           target->DropNumber());
  }
}

}  // namespace

std::optional<int> DraggedNumber(std::u16string_view payload) {
  // Only one leading '-' is taken; the magnitude is bounded by INT_MAX, so the negation cannot
  // overflow, e.g. "-42" parses 42 and gives -42.
  const bool negative = !payload.empty() && payload.front() == u'-';
  const std::string digits = platform::Utf16ToUtf8(payload.substr(negative ? 1 : 0));
  const auto value =
      platform::ParseUnsigned(digits, std::uint64_t{std::numeric_limits<int>::max()});
  if (!value) return std::nullopt;
  const int number = static_cast<int>(*value);
  return negative ? -number : number;
}

void ButtonDrag::Begin(platform::WindowHandle source, std::u16string payload) {
  // Cancelling first lets a target of the earlier drag hear the number leave.
  Cancel();
  DragState& state = State();
  state.active = true;
  state.source = source;
  state.payload = std::move(payload);
}

bool ButtonDrag::Active() { return State().active; }

void ButtonDrag::MoveTo(platform::Point screen) {
  DragState& state = State();
  if (!state.active) return;
  const std::optional<int> number = DraggedNumber(state.payload);
  CBitmapBtn* target = TargetAt(screen);
  const platform::WindowHandle now =
      target != nullptr && number && target->AcceptsDrop(*number) ? target->Handle() : 0;
  // Moves within the same target, or over no target, send nothing more.
  if (now == state.over) return;
  Leave();
  if (now == 0) return;
  state.over = now;
  // The enter message packs 0 with the number in wParam; the target's drop number goes in lParam.
  platform::SendToWindow(target->Parent(), kDragOverMessage,
                         platform::PackWords(0, static_cast<std::uint32_t>(*number)),
                         target->DropNumber());
}

bool ButtonDrag::Drop(platform::Point screen) {
  DragState& state = State();
  if (!state.active) return false;
  const std::optional<int> number = DraggedNumber(state.payload);
  CBitmapBtn* target = TargetAt(screen);
  // The drag ends whatever the outcome below.
  state = DragState{};
  if (target == nullptr || !number || !target->AcceptsDrop(*number)) return false;
  // Posted, not sent, so true means only that the message was queued.
  return platform::PostToWindow(target->Parent(), kDropMessage,
                                static_cast<platform::WParam>(*number), target->DropNumber());
}

void ButtonDrag::Cancel() {
  if (!State().active) return;
  Leave();
  State() = DragState{};
}

}  // namespace controls
