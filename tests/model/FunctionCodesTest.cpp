/*
 * Table tests for mapping function codes to a string section and key with FunctionNameKey, and to
 * a group and item with FunctionGroupOf. The cases show codes 512 to 65535 all naming MACRO in
 * group 82. Codes past 65535, negative codes and gaps such as 266 or 425 get an empty key. Codes
 * with no group fall to group 80, item 0.
 */
#include <gtest/gtest.h>

#include "model/FunctionCodes.h"

namespace model {

namespace {

TEST(FunctionCodes, NameKeys) {
  struct Case {
    std::int32_t code;
    std::u16string_view section;
    std::u16string_view key;
  };
  const Case cases[] = {
      {0, u"FUNC_STRING", u""},
      {257, u"FUNC_STRING", u"MODE_SWITCH1"},
      {260, u"FUNC_STRING", u"MODE_SWITCH_CYCLE"},
      {265, u"FUNC_STRING", u"MODE_SWITCHEX3"},
      {266, u"FUNC_STRING", u""},
      {271, u"FUNC_ADVANCE", u"DISABLE"},
      {384, u"FUNC_STRING", u"LAUNCH_PROGRAM_FUNC"},
      {407, u"FUNC_STRING", u"MODE_DPISWITCH7"},
      {424, u"FUNC_STRING", u"MOUSE_SCROLL_DOWN"},
      {425, u"FUNC_STRING", u""},
      {426, u"FUNC_STRING", u""},
      {455, u"FUNC_STRING", u"STOP"},
      {465, u"FUNC_STRING", u"SINGLE_KEY"},
      {466, u"FUNC_STRING", u"SINGLE_KEY"},
      {484, u"FUNC_STRING", u"WINDOWS_ZOOM_OUT"},
      {512, u"FUNC_STRING", u"MACRO"},
      {65535, u"FUNC_STRING", u"MACRO"},
      {65536, u"FUNC_STRING", u""},
      {219, u"FUNC_STRING", u""},
      {-1, u"FUNC_STRING", u""},
      {80, u"FUNC_ADVANCE", u"DEFAULT"},
      {81, u"FUNC_ADVANCE", u"DISABLE"},
      {86, u"FUNC_ADVANCE", u"KEYBOARD_FUNC"},
      {88, u"FUNC_ADVANCE", u"WINDOWS_FUNC"},
  };
  for (const Case& c : cases) {
    const NameKey name = FunctionNameKey(c.code);
    EXPECT_EQ(name.key, c.key) << c.code;
    // An empty key names nothing, so its section is not checked.
    if (!c.key.empty()) {
      EXPECT_EQ(name.section, c.section) << c.code;
    }
  }
}

TEST(FunctionCodes, Groups) {
  struct Case {
    std::int32_t code;
    int group;
    int item;
  };
  // Items count from 1 within a run: 260 to 262 give items 1 to 3 of group 83, 417 gives 1 and 426
  // gives 10 of group 85, and 481 to 484 give items 1 to 4 of group 88.
  const Case cases[] = {
      {0, 80, 0},   {257, 80, 0},  {259, 80, 0},   {260, 83, 1},   {262, 83, 3},
      {263, 80, 0}, {271, 81, 0},  {384, 84, 0},   {400, 80, 0},   {417, 85, 1},
      {425, 85, 9}, {426, 85, 10}, {427, 80, 0},   {449, 87, 1},   {454, 87, 6},
      {455, 80, 0}, {465, 86, 0},  {466, 86, 0},   {481, 88, 1},   {484, 88, 4},
      {511, 80, 0}, {512, 82, 0},  {65535, 82, 0}, {65536, 80, 0}, {-5, 80, 0},
  };
  for (const Case& c : cases) {
    const FunctionGroup group = FunctionGroupOf(c.code);
    EXPECT_EQ(group.group, c.group) << c.code;
    EXPECT_EQ(group.item, c.item) << c.code;
  }
}

}  // namespace

}  // namespace model
