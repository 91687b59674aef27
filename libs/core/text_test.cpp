/*
 * Table tests with gtest for the white space trimming and the refusal quote of core/text.h.
 * Expected values are compared as exact bytes, so a character cut in half would fail.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// In "invalid bytes stay" the ends hold the second and the first byte of the no-break space's
// encoding C2 A0. Neither matches a whole encoding, so neither is removed.
TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceOnly) {
  struct Case {
    const char* name;
    const char* in;
    const char* trimmed;
    const char* start_trimmed;
  } cases[] = {
      {"ascii", " \t\n\v\f\rx y\r\n", "x y", "x y\r\n"},
      {"next line and no-break space", "\u0085\u00a0x\u00a0\u0085", "x", "x\u00a0\u0085"},
      {"ogham and the general-punctuation spaces", "\u1680\u2000\u200ax\u2028\u2029\u202f\u205f", "x",
       "x\u2028\u2029\u202f\u205f"},
      {"ideographic space", "\u3000x\u3000", "x", "x\u3000"},
      {"all blank", " \u3000 ", "", ""},
      {"zero-width space is not white space", "\u200bx\u200b", "\u200bx\u200b", "\u200bx\u200b"},
      {"byte order mark is not white space", "\ufeffx", "\ufeffx", "\ufeffx"},
      {"invalid bytes stay", "\xA0x\xC2", "\xA0x\xC2", "\xA0x\xC2"},
      {"ascii and unicode mixed", " \u00a0\t\u3000x \u2000\n\u0085 ", "x", "x \u2000\n\u0085 "},
      {"ascii controls next to the white space ones are not", "\x08\x0e\x1cx\x1f", "\x08\x0e\x1cx\x1f",
       "\x08\x0e\x1cx\x1f"},
      {"unicode space after the text", "x\u00a0", "x", "x\u00a0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(trim_white_space(c.in), c.trimmed);
    EXPECT_EQ(trim_start_white_space(c.in), c.start_trimmed);
  }
}

TEST(QuotedPrefix, KeepsAShortTextAndCutsALongOneAtACharacter) {
  const std::string forty(40, 'a');
  // An empty text and one of exactly 40 characters come back without an ellipsis, because the scan
  // reaches the end before the limit is tested.
  EXPECT_EQ(quoted_prefix(""), "");
  EXPECT_EQ(quoted_prefix(forty), forty);
  EXPECT_EQ(quoted_prefix(forty + "b"), forty + "\u2026");
  EXPECT_EQ(quoted_prefix(std::string(5000, 'x')).size(), 40 + std::string("\u2026").size());
  // 41 two-byte characters: the cut falls after the 40th, not inside the 41st.
  std::string accents;
  for (int i = 0; i < 41; ++i) accents += "\u00e9";
  // 40 characters of two bytes each make the 80 bytes kept.
  EXPECT_EQ(quoted_prefix(accents), accents.substr(0, 80) + "\u2026");
}

}  // namespace
}  // namespace qm
