/*
 * Tests the lighting model: the effect table and its lookups, per-slot defaults and preset
 * colours, and the reset and repair rules for a stored LightInfo record. Records are compared byte
 * for byte, so a rule that touches a field it should leave shows up as a failure. Repair mends
 * each out-of-range field on its own. It takes defaults either from the slot's row or from the
 * service's defaults, which differ in colour mode.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "model/EffectTable.h"
#include "model/LightDefaults.h"
#include "model/LightInfoRules.h"

namespace model {

namespace {

// Every field is in range and differs from the defaults, so each reset or repair visibly changes a
// field or visibly leaves it alone.
LightInfo StoredRecord() {
  LightInfo light{};
  light.effect = 3;
  light.colorMode = 0;
  light.brightness = 2;
  light.speed = 1;
  light.color = 0x123456;
  light.colorOption = 5;
  SetSpectrumName(light, u"Aurora");
  return light;
}

// Byte for byte, as the record is stored.
bool SameRecord(const LightInfo& a, const LightInfo& b) {
  // memcmp also compares padding and the units after the spectrum name's terminator, so the
  // functions under test must leave those bytes as they found them.
  return std::memcmp(&a, &b, sizeof(LightInfo)) == 0;
}

TEST(Lighting, EffectRowsNameTheirButtonAndStringAlikeAndSendDistinctCodes) {
  std::set<std::uint8_t> codes;
  // Each row's button key is BUTTON_ plus a name, and its label key is LIGHT_ plus the same name.
  // Device codes must not repeat, and the colour choices are 1, 7 or 8.
  for (const EffectInfo& row : EffectTable()) {
    const std::u16string_view name = row.buttonKey.substr(std::u16string_view(u"BUTTON_").size());
    EXPECT_TRUE(row.buttonKey.starts_with(u"BUTTON_"));
    EXPECT_EQ(row.labelKey, u"LIGHT_" + std::u16string(name));
    EXPECT_TRUE(codes.insert(row.deviceCode).second) << "device code " << int(row.deviceCode);
    EXPECT_TRUE(row.colorChoices == 1 || row.colorChoices == 7 || row.colorChoices == 8);
  }
}

TEST(Lighting, EffectsWithoutARowActAsTheStandardEffect) {
  // Out-of-range effects fall back to row 0, and the address comparison shows the same row object
  // is returned.
  for (const int effect : {-1, kEffectCount, kLastStoredEffect, 255}) {
    EXPECT_EQ(&EffectInfoOf(effect), &EffectTable()[0]) << effect;
  }
  for (int effect = 0; effect < kEffectCount; ++effect) {
    EXPECT_EQ(&EffectInfoOf(effect), &EffectTable()[effect]) << effect;
  }
}

TEST(Lighting, EffectsTheKeyboardTreatsApart) {
  EXPECT_EQ(DeviceEffectCode(0), 1) << "standard";
  EXPECT_EQ(EffectColorChoices(0), 7);
  // Effect indices and device codes differ: effect 10 sends 16 and effect 11 sends 18.
  EXPECT_EQ(DeviceEffectCode(10), 16) << "the one effect without a speed";
  EXPECT_FALSE(EffectHasSpeed(10));
  EXPECT_EQ(EffectColorChoices(10), 8);
  EXPECT_EQ(DeviceEffectCode(11), 18) << "game mode, the last row";
  EXPECT_EQ(EffectColorChoices(11), 1);
}

TEST(Lighting, DefaultAndPresetColors) {
  // Slot 2 is the only default slot with colour mode 0. Slots 6 and -1 lie outside 0 to 5 and take
  // slot 0's colour.
  const std::uint32_t defaults[] = {0xFF8080, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x00FFFF};
  const std::uint8_t modes[] = {1, 1, 0, 1, 1, 1};
  for (int slot = 0; slot < 6; ++slot) {
    EXPECT_EQ(DefaultColor(slot), defaults[slot]) << slot;
    EXPECT_EQ(DefaultColorMode(slot), modes[slot]) << slot;
    EXPECT_EQ(DefaultEffect(slot), 0) << slot;
  }
  EXPECT_EQ(DefaultColor(6), DefaultColor(0));
  EXPECT_EQ(DefaultColor(-1), DefaultColor(0));
  // Presets are numbered 1 to 9, and 0 and 10 both give 0.
  EXPECT_EQ(PresetColor(1), 0x0000FFu);
  EXPECT_EQ(PresetColor(6), 0x892A17u);
  EXPECT_EQ(PresetColor(9), 0xFFFFFFu);
  EXPECT_EQ(PresetColor(0), 0u);
  EXPECT_EQ(PresetColor(10), 0u);
}

TEST(Lighting, ResetFillsTheSlotsDefaults) {
  LightInfo light = StoredRecord();
  // The reset record is all zeros apart from brightness and speed, both 4. This includes a colour
  // of 0, not slot 2's 0x00FF00.
  ResetLightInfo(light, 2);
  LightInfo reset{};
  reset.brightness = 4;
  reset.speed = 4;
  EXPECT_TRUE(SameRecord(light, reset));

  // With service defaults, slot 2's colour mode becomes 1, where the slot row gives 0.
  ResetLightInfo(light, 2, LightDefaultsFrom::Service);
  EXPECT_EQ(light.colorMode, 1);

  // A profile without a stored block loads as the reset record, then repaired.
  ResetLightInfo(light, 3);
  // The repair replaces the black colour with slot 3's 0xFF0000 and sets the mode to 1.
  RepairLightInfo(light, 3);
  EXPECT_EQ(light.color, 0xFF0000u);
  EXPECT_EQ(light.colorMode, 1);
}

TEST(Lighting, RepairMendsEachFieldAlone) {
  struct Case {
    const char* what;
    void (*damage)(LightInfo&);
    void (*expect)(LightInfo&);  // applied to a clean record to give the expected one
    int slot;
    LightDefaultsFrom from;
  };
  using F = LightDefaultsFrom;
  // Each case damages one field and expects only that field to change. Effect 15 becomes 0 but 14
  // is kept. Colour mode 2 takes the slot's mode, or 1 from the service. Brightness 9 and speed 5
  // become 4, and colour option 8 becomes 0. Black, or a colour beyond 24 bits, takes the slot's
  // colour, while white is kept.
  const Case cases[] = {
      {"effect 15", [](LightInfo& l) { l.effect = 15; }, [](LightInfo& l) { l.effect = 0; }, 1,
       F::SlotRow},
      {"effect 14 stays", [](LightInfo& l) { l.effect = 14; }, [](LightInfo& l) { l.effect = 14; },
       1, F::SlotRow},
      {"colour mode 2, page, slot 2", [](LightInfo& l) { l.colorMode = 2; },
       [](LightInfo& l) { l.colorMode = 0; }, 2, F::SlotRow},
      {"colour mode 2, page, slot 1", [](LightInfo& l) { l.colorMode = 2; },
       [](LightInfo& l) { l.colorMode = 1; }, 1, F::SlotRow},
      {"colour mode 2, service, slot 2", [](LightInfo& l) { l.colorMode = 2; },
       [](LightInfo& l) { l.colorMode = 1; }, 2, F::Service},
      {"brightness 9", [](LightInfo& l) { l.brightness = 9; },
       [](LightInfo& l) { l.brightness = 4; }, 0, F::SlotRow},
      {"brightness 0 stays", [](LightInfo& l) { l.brightness = 0; },
       [](LightInfo& l) { l.brightness = 0; }, 0, F::SlotRow},
      {"speed 5", [](LightInfo& l) { l.speed = 5; }, [](LightInfo& l) { l.speed = 4; }, 0,
       F::SlotRow},
      {"colour option 8", [](LightInfo& l) { l.colorOption = 8; },
       [](LightInfo& l) { l.colorOption = 0; }, 0, F::SlotRow},
      {"colour option 7 stays", [](LightInfo& l) { l.colorOption = 7; },
       [](LightInfo& l) { l.colorOption = 7; }, 0, F::SlotRow},
      {"black colour", [](LightInfo& l) { l.color = 0; }, [](LightInfo& l) { l.color = 0x00FF00; },
       2, F::SlotRow},
      {"colour beyond 24 bits", [](LightInfo& l) { l.color = 0x01000000; },
       [](LightInfo& l) { l.color = 0x0000FF; }, 1, F::Service},
      {"white stays", [](LightInfo& l) { l.color = 0xFFFFFF; },
       [](LightInfo& l) { l.color = 0xFFFFFF; }, 1, F::SlotRow},
      {"unterminated spectrum name",
       [](LightInfo& l) {
         // Every unit is filled, leaving no terminator. The repair keeps 50 units and terminates
         // them.
         for (char16_t& c : l.spectrumName) c = u's';
       },
       [](LightInfo& l) { SetSpectrumName(l, std::u16string(50, u's')); }, 0, F::SlotRow},
  };
  for (const Case& c : cases) {
    LightInfo repaired = StoredRecord();
    c.damage(repaired);
    RepairLightInfo(repaired, c.slot, c.from);
    LightInfo expected = StoredRecord();
    c.expect(expected);
    EXPECT_TRUE(SameRecord(repaired, expected)) << c.what;
  }
}

TEST(Lighting, StartUpCheckLeavesTheColour) {
  LightInfo light = StoredRecord();
  light.color = 0;
  light.brightness = 7;
  // RepairLightSettings mends brightness 7 to 4 but keeps the black colour, which RepairLightInfo
  // would have replaced.
  RepairLightSettings(light, 0);
  EXPECT_EQ(light.color, 0u);
  EXPECT_EQ(light.brightness, 4);
}

TEST(Lighting, ResetButtons) {
  LightInfo light = StoredRecord();
  // ResetLighting sets the effect to 0, brightness to 4, speed to 2 and colour option to 0.
  // ResetLightColor then changes only the colour, to slot 1's 0x0000FF.
  ResetLighting(light, 1);
  LightInfo expected = StoredRecord();  // the colour and its mode stay
  expected.effect = 0;
  expected.brightness = 4;
  expected.speed = 2;
  expected.colorOption = 0;
  EXPECT_TRUE(SameRecord(light, expected));

  ResetLightColor(light, 1);
  expected.color = 0x0000FF;
  EXPECT_TRUE(SameRecord(light, expected));
}

TEST(Lighting, SpectrumNameIsCutToTheRecord) {
  LightInfo light{};
  // Filling the record with 0xEE shows which bytes SetSpectrumName writes: the 80-unit name is cut
  // to 50 units plus a terminator.
  std::memset(&light, 0xEE, sizeof light);
  const std::u16string longName(80, u'n');
  SetSpectrumName(light, longName);
  EXPECT_EQ(SpectrumName(light), std::u16string(50, u'n'));
  EXPECT_EQ(light.spectrumName[50], u'\0');
  EXPECT_EQ(light.colorOption, 0xEE);  // neighbours untouched
}

}  // namespace

}  // namespace model
