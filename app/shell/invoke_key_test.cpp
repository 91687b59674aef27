/*
 * Checks the encoding against fixed bytes with known text, and fresh keys by their length,
 * alphabet and difference from each other.
 */
#include "app/shell/invoke_key.h"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

constexpr std::string_view kZ85Alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

// In the second case the words 1, 85, 0 and 84 become 00001, 00010, 00000 and 0000#: 85 carries
// into the second digit from the right, and 84 is the last digit of the alphabet.
TEST(InvokeKeyText, WritesFourBigEndianWordsAsZ85) {
  struct Case {
    const char* name;
    std::array<uint8_t, 16> bytes;
    const char* want;
  } cases[] = {
      // The first eight bytes are the published Z85 test vector.
      {"test vector",
       {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},
       "HelloWorld00000%nSc0"},
      {"word order", {0, 0, 0, 1, 0, 0, 0, 85, 0, 0, 0, 0, 0, 0, 0, 84}, "0000100010000000000#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(invoke_key_text(c.bytes), c.want);
  }
}

TEST(MakeInvokeKey, GivesTwentyZ85CharactersAndChangesEachTime) {
  auto first = make_invoke_key();
  auto second = make_invoke_key();
  ASSERT_TRUE(first.has_value()) << first.error();
  ASSERT_TRUE(second.has_value()) << second.error();
  EXPECT_EQ(first->size(), 20u);
  EXPECT_EQ(first->find_first_not_of(kZ85Alphabet), std::string::npos) << *first;
  // Two equal 128-bit draws are too unlikely to matter.
  EXPECT_NE(*first, *second);
}

}  // namespace
}  // namespace qm::shell
