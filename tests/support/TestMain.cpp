/*
 * Runs every test after registering IsolatedEnvironment, which gtest owns and deletes.
 */
#include <gtest/gtest.h>

#include "tests/support/IsolatedEnvironment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new testsupport::IsolatedEnvironment);
  return RUN_ALL_TESTS();
}
