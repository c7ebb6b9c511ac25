// The policy the host pages are served with: the per-load style nonce for
// <style> elements, style attributes still allowed, script hashes last.
#include "lib/page/csp.hpp"

#include <gtest/gtest.h>

#include "lib/runtime/config.hpp"

namespace brenvaldo {
namespace {

TEST(Policy, CombinesTheStyleNonceWithInlineStyleAttributes) {
  struct Case {
    const char* name;
    std::string nonce;
    std::vector<std::string> hashes;
    std::string expected;
  };
  const Case cases[] = {
      {"no nonce: the policy as configured", "", {}, std::string(config::kContentSecurityPolicy)},
      {"a nonce",
       "abc",
       {},
       "default-src 'self'; style-src 'self' 'unsafe-inline' 'nonce-abc' https://fonts.googleapis.com; "
       "style-src-attr 'unsafe-inline'; font-src 'self' https://fonts.gstatic.com; "
       "img-src 'self' data: blob:; script-src 'self'"},
      {"a nonce and script hashes",
       "abc",
       {"'sha256-x'", "'sha256-y'"},
       "default-src 'self'; style-src 'self' 'unsafe-inline' 'nonce-abc' https://fonts.googleapis.com; "
       "style-src-attr 'unsafe-inline'; font-src 'self' https://fonts.gstatic.com; "
       "img-src 'self' data: blob:; script-src 'self' 'sha256-x' 'sha256-y'"},
  };
  for (const auto& c : cases) EXPECT_EQ(policy_with(c.nonce, c.hashes), c.expected) << c.name;
}

}  // namespace
}  // namespace brenvaldo
