#include "ShowcasePage.h"

#include <algorithm>
#include <string_view>

namespace showcase {
namespace {

// Function-local, so registrations of other files' statics find it constructed.
std::vector<ShowcasePage>& Registry() {
  static std::vector<ShowcasePage> pages;
  return pages;
}

}  // namespace

ShowcaseRegistration::ShowcaseRegistration(const ShowcasePage& page) { Registry().push_back(page); }

std::vector<ShowcasePage> ShowcasePages() {
  std::vector<ShowcasePage> pages = Registry();
  std::sort(pages.begin(), pages.end(), [](const ShowcasePage& a, const ShowcasePage& b) {
    return std::string_view(a.name) < std::string_view(b.name);
  });
  return pages;
}

}  // namespace showcase
