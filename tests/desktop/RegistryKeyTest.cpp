/*
 * Checks the file-backed registry key. Create makes a key folder under pv37-registry in the XDG
 * config home, Open finds only an existing one, and string and number values read back as written.
 * Members are destroyed in reverse order, so the environment variable is restored before the
 * temporary folder goes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/desktop/RegistryKey.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

// The registry store lies in a config home of the test's own, which it gives back after.
class RegistryKeyTest : public ::testing::Test {
 protected:
  RegistryKeyTest() { m_environment.Set("XDG_CONFIG_HOME", m_folder); }

  testsupport::TempFolder m_home;
  const std::string m_folder = m_home.Path();
  testsupport::ScopedEnvironment m_environment;
};

TEST_F(RegistryKeyTest, MissingKeyIsNotOpenedAndNotCreated) {
  // Open never creates anything: both the key and the store folder stay absent.
  EXPECT_FALSE(platform::RegistryKey::Open(u"SOFTWARE\\Tolvane PV37").has_value());
  EXPECT_FALSE(std::filesystem::exists(m_folder + "/pv37-registry"));
}

TEST_F(RegistryKeyTest, ValuesReadBackAsWritten) {
  ASSERT_TRUE(platform::RegistryKey::Create(u"SOFTWARE\\Tolvane PV37").has_value());
  const auto key = platform::RegistryKey::Open(u"SOFTWARE\\Tolvane PV37");
  ASSERT_TRUE(key.has_value());
  // Backslashes in the key name become path separators, and the folder path ends in a slash.
  EXPECT_EQ(key->Folder(), m_folder + "/pv37-registry/SOFTWARE/Tolvane PV37/");
  EXPECT_TRUE(key->SetString(u"FWVersion", u"0105"));
  EXPECT_TRUE(key->SetNumber(u"DevicePlug", 1));
  EXPECT_EQ(key->ReadString(u"FWVersion"), u"0105");
  EXPECT_EQ(key->ReadNumber(u"DevicePlug"), 1u);
  // Overwriting replaces the old value, and a one-space string is kept without trimming.
  EXPECT_TRUE(key->SetString(u"FWVersion", u" "));
  EXPECT_EQ(key->ReadString(u"FWVersion"), u" ");
  EXPECT_FALSE(key->ReadString(u"Missing").has_value());
  EXPECT_FALSE(key->ReadNumber(u"FWVersion").has_value()) << "a space is no number";
}

TEST_F(RegistryKeyTest, NamesThatLeaveTheStoreAreRefused) {
  // Key names with .. parts or a forward slash are refused, as are value names that would leave
  // the key folder, and nothing is written outside it.
  EXPECT_FALSE(platform::RegistryKey::Create(u"SOFTWARE\\..\\..\\elsewhere").has_value());
  EXPECT_FALSE(platform::RegistryKey::Create(u"SOFTWARE/Tolvane").has_value());
  const auto key = platform::RegistryKey::Create(u"SOFTWARE\\Tolvane PV37");
  ASSERT_TRUE(key.has_value());
  EXPECT_FALSE(key->SetString(u"../escape", u"x"));
  EXPECT_FALSE(key->SetNumber(u"..", 1));
  EXPECT_FALSE(std::filesystem::exists(m_folder + "/pv37-registry/SOFTWARE/escape"));
}

}  // namespace
