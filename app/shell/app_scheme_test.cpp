#include "app/shell/app_scheme.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::shell {
namespace {

using assets::AssetResponse;
using assets::embedded_assets;

std::string table_file(std::string_view path) {
  const assets::AssetEntry* entry = assets::find_asset(embedded_assets(), path);
  if (entry == nullptr) return {};
  return assets::decompress_asset(*entry).value_or("");
}

// Each row is a request as the web view hands it over: the whole URI and the path it parsed from it.
TEST(AnswerAppScheme, ServesTheTableOnTheAppsHostAndA500ElsewhereOnTheScheme) {
  struct Case {
    const char* uri;
    const char* path;
    const char* file;  // the table's entry that answers; null: the 500 answer
  } cases[] = {
      {"quillmarsh://app/index.html", "/index.html", "/index.html"},
      {"quillmarsh://app", "", "/index.html"},
      // "/../../../etc/passwd" and "/%2e%2e/%2e%2e/etc/hostname" as the web view resolves them
      {"quillmarsh://app/etc/passwd", "/etc/passwd", "/index.html"},
      {"quillmarsh://app/etc/hostname", "/etc/hostname", "/index.html"},
      {"quillmarsh://app//etc/passwd", "//etc/passwd", "/index.html"},
      {"quillmarsh://app/assets/..%2f..%2fetc%2fpasswd", "/assets/..%2f..%2fetc%2fpasswd", "/index.html"},
      {"quillmarsh://app/index.html%00.js", "/index.html%00.js", "/index.html"},
      {"quillmarsh://app/?file=/etc/passwd", "/", "/index.html"},
      {"quillmarsh://app/index.html?../../etc/passwd", "/index.html", "/index.html"},
      {"quillmarsh://app/fonts/Sora-Light.ttf?../../etc/passwd", "/fonts/Sora-Light.ttf",
       "/fonts/Sora-Light.ttf"},
      {"quillmarsh://other/", "/", nullptr},
      {"quillmarsh://other/index.html", "/index.html", nullptr},
      {"quillmarsh://etc/passwd", "/passwd", nullptr},  // "//etc/passwd" taken relative to the page
      {"quillmarsh://app.evil/", "/", nullptr},
      {"quillmarsh://app:80/index.html", "/index.html", nullptr},
      {"quillmarsh://APP/index.html", "/index.html", nullptr},
      {"", "", nullptr},  // the web view gave no URI
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    const AssetResponse answer = answer_app_scheme(embedded_assets(), c.uri, c.path);
    if (c.file == nullptr) {
      EXPECT_EQ(answer.status, 500);
      EXPECT_EQ(answer.mime_type, "text/plain; charset=utf-8");
      EXPECT_EQ(answer.body, "not the app's origin");
      continue;
    }
    const std::string want = table_file(c.file);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body == want) << answer.body.size() << " bytes";
  }
}

}  // namespace
}  // namespace qm::shell
