/*
 * Checks CClrEdit, an edit control on the fixture's page: which typed characters it takes, which
 * change notices its parent gets, what it posts on key release and how its colours paint the
 * field. SetUp leaves the field holding "12", with the caret at the end and focus on it. It then
 * clears the page's record, so each test sees only its own input.
 */
#include <gtest/gtest.h>

#include "SkinControlFixture.h"
#include "controls/ClrEdit.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"

namespace controls::test {
namespace {

using platform::Rect;
using platform::Rgb;
using testsupport::Delivery;

constexpr Rect kPlace{20, 20, 81, 44};
constexpr std::uint32_t kId = 24593;

class ClrEditTest : public SkinControlFixture {
 protected:
  void SetUp() override {
    SkinControlFixture::SetUp();
    ASSERT_TRUE(edit.Create(page.Handle(), kId, kPlace, platform::WS_VISIBLE));
    edit.SetLimitText(20);
    edit.SetText(u"12");  // the caret at its end
    platform::SetFocus(edit.Handle());
    testsupport::PumpUntilIdle();
    page.received.clear();
  }
  void TearDown() override {
    edit.Destroy();
    SkinControlFixture::TearDown();
  }
  void Type(std::u16string_view text) {
    display->Input().Text(text);
    testsupport::PumpUntilIdle();
  }
  // True if the page got any WM_COMMAND whose high word is EN_CHANGE, the sign that the text was
  // altered.
  bool Changed() const {
    for (const Delivery& d : Received(platform::WM_COMMAND)) {
      if (platform::HighWord(d.wParam) == platform::EN_CHANGE) return true;
    }
    return false;
  }

  CClrEdit edit;
};

TEST_F(ClrEditTest, ADotOrASlashChangesNothing) {
  Type(u".");
  Type(u"/");
  EXPECT_EQ(edit.Text(), u"12");
  EXPECT_FALSE(Changed());
}

TEST_F(ClrEditTest, OneMinusIsTakenAndASecondIsNot) {
  Type(u"-");
  // The first minus is taken even after digits; in "3-" the digit goes in and the second minus is
  // refused, giving "12-3".
  Type(u"3-");
  EXPECT_EQ(edit.Text(), u"12-3");
  EXPECT_TRUE(Changed());
}

TEST_F(ClrEditTest, EveryKeyReleasePostsItsVirtualKeyToTheParent) {
  platform::SendToWindow(edit.Handle(), platform::WM_KEYUP, 0x31,
                         platform::PackKeyData(platform::KF_UP));
  platform::SendToWindow(edit.Handle(), platform::WM_KEYUP, 0x0D,
                         platform::PackKeyData(platform::KF_UP));
  testsupport::PumpUntilIdle();
  // Each release posts kKeyReleased with the virtual key as wParam and a zero lParam, in release
  // order.
  EXPECT_EQ(Received(CClrEdit::kKeyReleased),
            (std::vector<Delivery>{{CClrEdit::kKeyReleased, 0x31, 0},
                                   {CClrEdit::kKeyReleased, 0x0D, 0}}));
}

TEST_F(ClrEditTest, ItsOwnColoursFillTheField) {
  EXPECT_EQ(edit.TextColor(), Rgb(255, 255, 255));
  // (70, 32) lies inside the field; by default the field paints black under white text.
  EXPECT_EQ(At(kPlace.left + 50, kPlace.top + 12), Rgb(0, 0, 0));
  edit.SetBkColor(Rgb(255, 255, 255));
  edit.SetTextColor(Rgb(0, 0, 0));
  EXPECT_EQ(At(kPlace.left + 50, kPlace.top + 12), Rgb(255, 255, 255));
}

}  // namespace
}  // namespace controls::test
