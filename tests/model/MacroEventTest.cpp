/*
 * Tests the three-byte macro event. Bit 0x80 of the first byte flags a press, its other 7 bits and
 * the second byte hold a 15-bit value, and the third byte is the event code. Values above the
 * range clamp to kMaxEventValue, and negative values clamp to 0. Also tests FixedText, which
 * stores UTF-16 text in fixed arrays.
 */
#include <gtest/gtest.h>

#include "model/ButtonInfo.h"
#include "model/FixedText.h"
#include "model/MacroEvent.h"

namespace model {

namespace {

TEST(MacroEvent, PacksAndUnpacks) {
  struct Case {
    bool press;
    std::uint16_t value;
    std::uint8_t code;
    MacroEvent bytes;
  };
  // A press of 0x1234 packs as 0x80 | 0x12 = 0x92, then 0x34. A release of 300 packs as 0x01, then
  // 0x2C.
  const Case cases[] = {
      {true, 5, 0xE0, {0x80, 0x05, 0xE0}},
      {false, 5, 0xE0, {0x00, 0x05, 0xE0}},
      {true, 0, 0x04, {0x80, 0x00, 0x04}},  // the service's own shortcuts use no delay
      {true, 0x1234, 0xB7, {0x92, 0x34, 0xB7}},
      {true, 32767, 0x2C, {0xFF, 0xFF, 0x2C}},
      {false, 300, kEventMoveRight, {0x01, 0x2C, 0xBF}},
  };
  for (const Case& c : cases) {
    const MacroEvent packed = PackEvent(c.press, c.value, c.code);
    EXPECT_EQ(packed.flagsAndHigh, c.bytes.flagsAndHigh) << c.value;
    EXPECT_EQ(packed.valueLow, c.bytes.valueLow) << c.value;
    EXPECT_EQ(packed.eventCode, c.bytes.eventCode) << c.value;
    const UnpackedEvent unpacked = UnpackEvent(c.bytes);
    EXPECT_EQ(unpacked.press, c.press);
    EXPECT_EQ(unpacked.value, c.value);
    EXPECT_EQ(unpacked.eventCode, c.code);
  }
}

TEST(MacroEvent, DelaysOutOfRangeAreClampedNotWrapped) {
  struct Case {
    int64_t delay;
    uint16_t stored;
  };
  // Plain truncation would turn 0x1'0000'7FFF into 0x7FFF, so this case shows clamping. -1 gives 0
  // and is still read as a press.
  const Case cases[] = {
      {40000, kMaxEventValue}, {0xFFFF, kMaxEventValue},        {65536, kMaxEventValue},
      {70000, kMaxEventValue}, {0x1'0000'7FFF, kMaxEventValue}, {-1, 0},
  };
  for (const Case& c : cases) {
    const UnpackedEvent unpacked = UnpackEvent(PackEvent(true, c.delay, 0x04));
    EXPECT_EQ(unpacked.value, c.stored) << c.delay;
    EXPECT_TRUE(unpacked.press) << c.delay;
  }
}

TEST(MacroEvent, OnlyThreeZeroBytesAreEmpty) {
  // A release with value 0 and a press with code 0 are both non-empty.
  EXPECT_TRUE(IsEmptyEvent(MacroEvent{0, 0, 0}));
  EXPECT_FALSE(IsEmptyEvent(PackEvent(false, 0, 0x04)));
  EXPECT_FALSE(IsEmptyEvent(PackEvent(true, 0, 0)));
}

TEST(FixedText, StoresWithinTheFieldAndReadsUnterminatedFields) {
  ButtonInfo button{};
  SetFixedText(button.macroName, u"Rotation");
  EXPECT_EQ(FixedText(button.macroName), u"Rotation");

  const std::u16string longName(70, u'x');
  // One unit is kept for the terminator, so the 70 units become kMacroNameUnits - 1.
  SetFixedText(button.macroName, longName);
  EXPECT_EQ(FixedText(button.macroName).size(), std::size_t(kMacroNameUnits - 1));
  EXPECT_EQ(button.macroName[kMacroNameUnits - 1], u'\0');

  std::u16string withPair(kMacroNameUnits - 2, u'a');
  withPair += u"\U0001F3B9";  // the pair would straddle the last unit
  // A surrogate pair that would need the last unit is dropped whole rather than split, leaving
  // kMacroNameUnits - 2 units.
  SetFixedText(button.macroName, withPair);
  EXPECT_EQ(FixedText(button.macroName), std::u16string(kMacroNameUnits - 2, u'a'));

  for (char16_t& unit : button.macroName) unit = u'z';  // a block read without terminator
  // With no terminator, FixedText reads the whole array and stops at its end.
  EXPECT_EQ(FixedText(button.macroName).size(), std::size_t(kMacroNameUnits));
  EXPECT_EQ(button.repeat, 0);
}

}  // namespace

}  // namespace model
