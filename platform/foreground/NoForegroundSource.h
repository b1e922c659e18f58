#pragma once

#include <string>

#include "platform/foreground/ForegroundSource.h"

namespace platform {

// The answer on a desktop that no mechanism can ask: never a program, and the reason why.
class NoForegroundSource final : public ForegroundSource {
 public:
  explicit NoForegroundSource(std::string why) : m_why(std::move(why)) {}
  void Follow(bool) override {}
  std::optional<ForegroundProgram> Current() override { return std::nullopt; }
  std::string_view Name() const override { return "none"; }
  std::string Limitations() const override { return m_why; }

 private:
  std::string m_why;
};

}  // namespace platform
