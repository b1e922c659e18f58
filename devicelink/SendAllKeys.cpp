/*
 * Sends each used key's macro block to the keyboard at that key's matrix position, then reports
 * progress, then sends the layer's key map.
 */
#include "devicelink/SendAllKeys.h"

#include "devicelink/ProfilePayloads.h"
#include "model/KeyMatrix.h"

namespace devicelink {

namespace {
// The progress value reported after the last macro and before the key map.
constexpr int kProgressBetweenPasses = 90;
}  // namespace

void SendAllKeys(CUSBDriver& driver, const store::ProfileBlock& profile,
                 const std::function<void(int)>& setProgress) {
  for (int i = 0; i < model::kButtonInfoCount; ++i) {
    // Indexes without a key would land on Esc's position.
    if (!model::IsKeyIndexUsed(i)) continue;
    // Keys whose code needs no macro send nothing in this pass.
    if (const auto block = MacroBlockFor(profile.buttonInfo[i])) {
      driver.SendKeyMacro(*block, static_cast<std::uint8_t>(model::KeyPositionOf(i)));
    }
  }
  if (setProgress) setProgress(kProgressBetweenPasses);
  // Sent only after every macro block has been sent.
  driver.SendKeyMap(KeyMapFor(profile.buttonInfo));
}

}  // namespace devicelink
