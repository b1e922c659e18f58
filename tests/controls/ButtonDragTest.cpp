/*
 * Drags from one button to another on a headless page and checks the notices the target's parent
 * receives, then checks how dragged text becomes a number. The source drags number 7, which the
 * target set up with RegisterDropTarget(5, 9, 42) accepts, while a later case drags 10 and is
 * refused. Every expected delivery carries 42 as its last value.
 */
#include <gtest/gtest.h>

#include "ButtonScene.h"
#include "controls/ButtonDrag.h"
#include "controls/CBitmapBtn.h"
#include "platform/MessageParams.h"

namespace controls {
namespace {

using platform::Point;
using testsupport::Delivery;

constexpr Point kSource{30, 30}, kTarget{130, 30}, kElsewhere{300, 200};

class ButtonDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_source.CreateButton({10, 10, 60, 50}, m_scene.Page(), 1));
    ASSERT_TRUE(m_target.CreateButton({110, 10, 160, 50}, m_scene.Page(), 2));
    m_source.EnableDrag(true, 7);
    m_target.RegisterDropTarget(5, 9, 42);
  }
  void TearDown() override {
    m_source.Destroy();
    m_target.Destroy();
  }
  // Presses at the source, moves through each point, then releases at the last one; `path` must
  // not be empty, since the release reads end() - 1.
  void Drag(std::initializer_list<Point> path) {
    m_scene.MoveTo(kSource);
    m_scene.Press(kSource);
    for (Point point : path) m_scene.MoveTo(point);
    m_scene.Release(*(path.end() - 1));
  }

  test::ButtonScene m_scene;
  CBitmapBtn m_source, m_target;
};

// Entering packs 0 with the dragged number 7, leaving sends kDragLeftButton, and a drop sends the
// number itself.
const Delivery kEnter{kDragOverMessage, platform::PackWords(0, 7), 42};
const Delivery kLeave{kDragOverMessage, kDragLeftButton, 42};
const Delivery kDrop{kDropMessage, 7, 42};

TEST_F(ButtonDragTest, TargetHearsTheNumberEnterLeaveAndDrop) {
  // Each crossing into and out of the target gives one enter and one leave, and the release over
  // the target adds the drop; afterwards no drag is active.
  Drag({kTarget, kElsewhere, kTarget});
  EXPECT_EQ(m_scene.Notices(kDragOverMessage),
            (std::vector<Delivery>{kEnter, kLeave, kEnter, kDrop}));
  EXPECT_FALSE(ButtonDrag::Active());
}

TEST_F(ButtonDragTest, DropBesideTheTargetIsNoDrop) {
  Drag({kTarget, kElsewhere});
  EXPECT_EQ(m_scene.Notices(kDragOverMessage), (std::vector<Delivery>{kEnter, kLeave}));
}

TEST_F(ButtonDragTest, NumbersOutsideTheRangeAreRefused) {
  m_source.EnableDrag(true, 10);
  Drag({kTarget});
  EXPECT_TRUE(m_scene.Notices(kDragOverMessage).empty());
}

TEST(DraggedNumberTest, OnlyDecimalTextIsANumber) {
  EXPECT_EQ(DraggedNumber(u"42"), 42);
  EXPECT_EQ(DraggedNumber(u"-3"), -3);
  EXPECT_EQ(DraggedNumber(u""), std::nullopt);
  EXPECT_EQ(DraggedNumber(u"4x"), std::nullopt);
  // Text past the range of the result gives nullopt rather than a wrapped value.
  EXPECT_EQ(DraggedNumber(u"99999999999"), std::nullopt);
}

}  // namespace
}  // namespace controls
