/*
 * Checks that ShowMessageBox goes through the platform message box. A recording hook answers IDOK
 * in the user's place and keeps each request, so the owner, text, caption and button type can be
 * compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/MessageBox.h"
#include "platform/controls/MessageBox.h"

namespace controls {
namespace {

// Destroys its window when destroyed, so each test window is gone when the test ends.
class PlainWindow final : public platform::Window {
 public:
  ~PlainWindow() override { Destroy(); }
};

TEST(ControlsMessageBoxTest, GoesThroughThePlatformMessageBoxCaptionedWithItsOwner) {
  std::vector<platform::MessageBoxRequest> asked;
  const platform::MessageBoxAnswer previous =
      platform::SetMessageBoxAnswer([&asked](const platform::MessageBoxRequest& request) {
        asked.push_back(request);
        return platform::IDOK;
      });
  PlainWindow page, child;
  ASSERT_TRUE(page.Create(u"Lighting", platform::Rect{0, 0, 200, 100}));
  ASSERT_TRUE(child.Create(u"", platform::Rect{0, 0, 20, 20}, page.Handle()));
  ShowMessageBox(child.Handle(), u"error");
  ShowMessageBox(0, u"The keyboard was removed.");
  // The previous hook is put back before any ASSERT can return early and leave the recorder
  // installed.
  platform::SetMessageBoxAnswer(previous);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].owner, child.Handle());
  EXPECT_EQ(asked[0].text, u"error");
  // The caption comes from the top-level window that owns the child; with no owner, a fixed
  // default caption is used.
  EXPECT_EQ(asked[0].caption, u"Lighting");
  EXPECT_EQ(asked[0].type, platform::MB_OK);
  EXPECT_EQ(asked[1].caption, u"Tolvane PV37");
}

}  // namespace
}  // namespace controls
