#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/desktop/RegistryKey.h"

namespace {

class RegistryKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pv37-registry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(m_folder);
  }
  std::string m_folder;
};

TEST_F(RegistryKeyTest, MissingKeyIsNotOpenedAndNotCreated) {
  EXPECT_FALSE(platform::RegistryKey::Open(u"SOFTWARE\\Tolvane PV37").has_value());
  EXPECT_FALSE(std::filesystem::exists(m_folder + "/pv37-registry"));
}

TEST_F(RegistryKeyTest, ValuesReadBackAsWritten) {
  ASSERT_TRUE(platform::RegistryKey::Create(u"SOFTWARE\\Tolvane PV37").has_value());
  const auto key = platform::RegistryKey::Open(u"SOFTWARE\\Tolvane PV37");
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->Folder(), m_folder + "/pv37-registry/SOFTWARE/Tolvane PV37/");
  EXPECT_TRUE(key->SetString(u"FWVersion", u"0105"));
  EXPECT_TRUE(key->SetNumber(u"DevicePlug", 1));
  EXPECT_EQ(key->ReadString(u"FWVersion"), u"0105");
  EXPECT_EQ(key->ReadNumber(u"DevicePlug"), 1u);
  EXPECT_TRUE(key->SetString(u"FWVersion", u" "));
  EXPECT_EQ(key->ReadString(u"FWVersion"), u" ");
  EXPECT_FALSE(key->ReadString(u"Missing").has_value());
  EXPECT_FALSE(key->ReadNumber(u"FWVersion").has_value()) << "a space is no number";
}

TEST_F(RegistryKeyTest, NamesThatLeaveTheStoreAreRefused) {
  EXPECT_FALSE(platform::RegistryKey::Create(u"SOFTWARE\\..\\..\\elsewhere").has_value());
  EXPECT_FALSE(platform::RegistryKey::Create(u"SOFTWARE/Tolvane").has_value());
  const auto key = platform::RegistryKey::Create(u"SOFTWARE\\Tolvane PV37");
  ASSERT_TRUE(key.has_value());
  EXPECT_FALSE(key->SetString(u"../escape", u"x"));
  EXPECT_FALSE(key->SetNumber(u"..", 1));
  EXPECT_FALSE(std::filesystem::exists(m_folder + "/pv37-registry/SOFTWARE/escape"));
}

}  // namespace
