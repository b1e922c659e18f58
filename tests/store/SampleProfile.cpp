/*
 * Builds a fully populated profile for the store tests. The block is reset first, then every
 * linked program path, all three key tables and the lighting and performance fields are set.
 * FillKey turns one integer seed into a whole key record, so each record differs from its
 * neighbours.
 */
#include "SampleProfile.h"

#include <string>

#include "model/FixedText.h"
#include "model/FunctionCodes.h"
#include "store/ProfileFile.h"

namespace store {

namespace {

// Parity picks the code: an even seed gives kCodeMacro and an odd one kCodeLaunchProgram. For
// example, seed 3 gives "/usr/bin/tool-3", "Macro 3" and repeat 21, and its icon path holds
// non-ASCII letters.
void FillKey(model::ButtonInfo& key, int seed) {
  key.kind = model::kKindAssigned;
  key.code = seed % 2 == 0 ? model::kCodeMacro : model::kCodeLaunchProgram;
  const std::string digits = std::to_string(seed);
  // Widening each char to char16_t is enough here, because to_string of a non-negative seed yields
  // ASCII digits only.
  const std::u16string number(digits.begin(), digits.end());
  model::SetFixedText(key.programPath, u"/usr/bin/tool-" + number);
  model::SetFixedText(key.iconPath, u"/icons/\u00E9t\u00E9-" + number + u".png");
  model::SetFixedText(key.macroName, u"Macro " + number);
  key.repeat = static_cast<std::uint16_t>(seed * 7);
  key.eventCount = model::kMaxEvents;
  for (int e = 0; e < model::kMaxEvents; ++e) {
    key.events[e].flagsAndHigh = static_cast<std::uint8_t>(0x80 | (e & 0x7F));
    key.events[e].valueLow = static_cast<std::uint8_t>(seed + e);
    // Every event slot is filled, and eventCode stays within 4..103 whatever the seed.
    key.events[e].eventCode = static_cast<std::uint8_t>(4 + (seed + e) % 100);
  }
}

}  // namespace

std::unique_ptr<ProfileBlock> MakeSampleProfile() {
  auto block = std::make_unique<ProfileBlock>();
  ResetProfile(*block);
  for (int i = 0; i < kLinkExeCount; ++i)
    model::SetFixedText(block->linkExe[i],
                        u"/opt/games/game" + std::u16string(1, u'0' + i) + u"/run");
  for (int i = 0; i < model::kButtonInfoCount; ++i) FillKey(block->buttonInfo[i], i);
  // The offsets 200 and 400 keep the seeds of the three tables apart while each table has at most
  // 200 entries.
  for (int i = 0; i < model::kButtonInfoCount; ++i) FillKey(block->fnButtonInfo[i], 200 + i);
  for (int i = 0; i < model::kGButtonInfoCount; ++i) FillKey(block->gButtonInfo[i], 400 + i);
  block->lightInfo.effect = 5;
  block->lightInfo.colorMode = 0;
  block->lightInfo.brightness = 2;
  block->lightInfo.speed = 1;
  block->lightInfo.color = 0x123456;
  block->lightInfo.colorOption = 3;
  model::SetFixedText(block->lightInfo.spectrumName, u"Aurora");
  block->performanceInfo = {1, 2, 3, 0, 1};
  block->repotRate = 2;
  return block;
}

}  // namespace store
