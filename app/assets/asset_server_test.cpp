/*
 * Checks the embedded table, and the server over it, against the front end's build output on disk,
 * then uses small hand-made tables for fallbacks and failures. read_dist and built_asset read the
 * files under QM_FRONTEND_DIST, so that folder must hold the same build that was embedded. packed
 * makes the Brotli bodies of the hand-made entries, whose recorded sizes are written by hand to
 * match the text or, in the failure test, to miss it.
 */
#include "app/assets/asset_server.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace qm::assets {
namespace {

namespace fs = std::filesystem;

std::string read_dist(const fs::path& relative) {
  // A file that can't be opened gives an empty string, which is why the tests assert that want is
  // not empty before they compare.
  std::ifstream in(fs::path(QM_FRONTEND_DIST) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The one script and one style sheet of the build, whatever their content hashes.
std::string built_asset(std::string_view extension) {
  // Takes the first match, and directory order is unspecified, so a second file with the same
  // extension would make the choice arbitrary.
  for (const auto& entry : fs::directory_iterator(fs::path(QM_FRONTEND_DIST) / "assets")) {
    if (entry.path().extension() == extension) return std::string("/assets/").append(entry.path().filename().string());
  }
  // Empty means no such file. The caller asserts on it before it calls substr(1), which throws on
  // an empty string.
  return {};
}

TEST(EmbeddedAssets, HoldExactlyTheBuildOutput) {
  std::vector<std::string> built;
  for (const auto& entry : fs::recursive_directory_iterator(QM_FRONTEND_DIST)) {
    // Made relative to the build folder, with "/" as separator and in front, to match the table's
    // spelling: fonts/a.ttf under the folder becomes "/fonts/a.ttf".
    if (entry.is_regular_file()) built.push_back(std::string("/").append(fs::relative(entry.path(), QM_FRONTEND_DIST).generic_string()));
  }
  std::vector<std::string> embedded;
  for (const auto& entry : embedded_assets()) embedded.emplace_back(entry.path);
  // The directory walk promises no order, so both lists are sorted. Comparing them whole then
  // catches an extra or doubled entry as well as a missing one.
  std::sort(built.begin(), built.end());
  std::sort(embedded.begin(), embedded.end());
  EXPECT_EQ(embedded, built);
  // Named one by one because the comparison above would still pass for a build that had itself
  // lost a font.
  const std::vector<std::string> fonts{"/fonts/IBMPlexMono-Medium.ttf", "/fonts/IBMPlexMono-Regular.ttf",
                                       "/fonts/Sora-Light.ttf",          "/fonts/Sora-Medium.ttf",
                                       "/fonts/Sora-Regular.ttf",        "/fonts/Sora-SemiBold.ttf"};
  for (const auto& font : fonts) EXPECT_NE(find_asset(embedded_assets(), font), nullptr) << font;
}

// Pairs each request with the file whose bytes must come back. "/fonts/missing.ttf" is answered as
// text/html because the type follows the file found, not the request. "/Index.html" reaches the
// page only through the last fallback, as table paths are matched with case.
TEST(ServeAsset, AnswersEachFileWholeWithItsType) {
  const std::string script = built_asset(".js");
  const std::string style = built_asset(".css");
  ASSERT_FALSE(script.empty());
  ASSERT_FALSE(style.empty());
  struct Case {
    std::string request;
    std::string file;  // under frontend/dist
    const char* mime;
  } cases[] = {
      {"/", "index.html", "text/html"},
      {"", "index.html", "text/html"},
      {"/index.html", "index.html", "text/html"},
      {"/index", "index.html", "text/html"},
      {"/dashboard/settings", "index.html", "text/html"},
      {"/fonts/missing.ttf", "index.html", "text/html"},
      {"/Index.html", "index.html", "text/html"},
      {script, script.substr(1), "text/javascript"},
      {style, style.substr(1), "text/css"},
      {"/fonts/Sora-Light.ttf", "fonts/Sora-Light.ttf", "font/ttf"},
      {"/fonts/Sora-Regular.ttf", "fonts/Sora-Regular.ttf", "font/ttf"},
      {"/fonts/Sora-Medium.ttf", "fonts/Sora-Medium.ttf", "font/ttf"},
      {"/fonts/Sora-SemiBold.ttf", "fonts/Sora-SemiBold.ttf", "font/ttf"},
      {"/fonts/IBMPlexMono-Regular.ttf", "fonts/IBMPlexMono-Regular.ttf", "font/ttf"},
      {"/fonts/IBMPlexMono-Medium.ttf", "fonts/IBMPlexMono-Medium.ttf", "font/ttf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const AssetResponse answer = serve_asset(embedded_assets(), c.request);
    const std::string want = read_dist(c.file);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.mime_type, c.mime);
    EXPECT_EQ(answer.body.size(), want.size());
    // EXPECT_EQ would print both bodies in full on a mismatch; the size check above gives a short
    // hint instead.
    EXPECT_TRUE(answer.body == want);
  }
}

// Paths that name files of the disk, spelled as the web view passes them (dot segments resolved, percent
// escapes kept) and as a server that decodes and keeps everything might: each gets the table's page, never a
// file of the disk.
TEST(ServeAsset, AnswersHostilePathsFromTheTableOnly) {
  struct Case {
    // A std::string, so that one request can hold a NUL: its explicit length of 15 counts 11
    // characters, the NUL and ".js". A plain literal would end at "/index.html" and find the page
    // directly.
    std::string request;
    std::string file;  // under frontend/dist
  } cases[] = {
      {"/../../../etc/passwd", "index.html"},
      {"/etc/passwd", "index.html"},
      {"/%2e%2e/%2e%2e/etc/hostname", "index.html"},
      {"/etc/hostname", "index.html"},
      {"//etc/passwd", "index.html"},
      {"/assets/..%2f..%2fetc%2fpasswd", "index.html"},
      {"/assets/../../etc/passwd", "index.html"},
      {"/index.html%00.js", "index.html"},
      {std::string("/index.html\0.js", 15), "index.html"},
      {"/?file=/etc/passwd", "index.html"},
      {"/index.html?../../etc/passwd", "index.html"},
      {"/fonts/Sora-Light.ttf/../../../../etc/passwd", "index.html"},
      {"\\..\\..\\etc\\passwd", "index.html"},
      {"/" + std::string(100000, 'a'), "index.html"},
  };
  for (const auto& c : cases) {
    // Cut to 60 characters because the longest request has 100,001.
    SCOPED_TRACE(c.request.substr(0, 60));
    const AssetResponse answer = serve_asset(embedded_assets(), c.request);
    const std::string want = read_dist(c.file);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.size(), want.size());
    EXPECT_TRUE(answer.body == want);
  }
}

// Brotli bodies for small hand-made tables; kept alive for the whole test binary.
std::span<const unsigned char> packed(std::string_view text) {
  // Entries hold spans, not bytes. Each body is its own heap object, so when this list grows only
  // the pointers move and earlier spans stay valid.
  static std::vector<std::unique_ptr<std::vector<unsigned char>>> bodies;
  auto body = std::make_unique<std::vector<unsigned char>>(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  // Goes in as the buffer's capacity and comes out as the number of bytes written, to which the
  // body is then cut.
  size_t size = body->size();
  EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const uint8_t*>(text.data()), &size, body->data()));
  body->resize(size);
  bodies.push_back(std::move(body));
  return *bodies.back();
}

TEST(ServeAsset, FallsBackInOrder) {
  // The second field is the length before compression and must match the text, as 5 does for
  // "about"; decompress_asset refuses any other count.
  const AssetEntry table[] = {
      {"/about.html", 5, packed("about")},
      {"/docs/index.html", 4, packed("docs")},
      {"/index.html", 5, packed("page!")},
  };
  struct Case {
    const char* request;
    const char* want;
  } cases[] = {
      {"/about", "about"},       // + ".html"
      {"/docs", "docs"},         // + "/index.html"
      {"/docs/", "page!"},       // "/docs//index.html" names nothing
      {"/nothing", "page!"},     // the page itself
      {"//about.html", "about"}, // leading slashes are the origin's, not the path's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(serve_asset(table, c.request).body, c.want);
  }
}

// Each table fails in its own way: a body that doesn't decode, a recorded size of 4 or of 6 for a
// text of 5 bytes, and no entry for the page. In the last table "/about" would still be answered,
// but "/" has no candidate left.
TEST(ServeAsset, AnswersPlainText500WhenNoFileCanBeMade) {
  const unsigned char not_brotli[] = {0xff, 0xff, 0xff};
  const AssetEntry broken[] = {{"/index.html", 5, not_brotli}};
  const AssetEntry too_short[] = {{"/index.html", 4, packed("page!")}};
  const AssetEntry too_long[] = {{"/index.html", 6, packed("page!")}};
  const AssetEntry no_page[] = {{"/about.html", 5, packed("about")}};
  // Wrapped in spans because bare arrays in this list would decay to pointers and lose their
  // length.
  for (const auto table : {std::span<const AssetEntry>(broken), std::span<const AssetEntry>(too_short),
                           std::span<const AssetEntry>(too_long), std::span<const AssetEntry>(no_page)}) {
    const AssetResponse answer = serve_asset(table, "/");
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.mime_type, "text/plain; charset=utf-8");
    EXPECT_FALSE(answer.body.empty());
  }
}

// "/a.HTML" is settled by its extension, whatever its case, with no content at all. "/page" has no
// extension, so its content decides once the two spaces are skipped. "/blob" matches neither way
// and gets the general binary type.
TEST(MimeTypeFor, UsesTheExtensionThenTheContent) {
  struct Case {
    const char* path;
    const char* content;
    const char* want;
  } cases[] = {
      {"/a.HTML", "", "text/html"},
      {"/a.mjs", "", "text/javascript"},
      {"/a.svg", "", "image/svg+xml"},
      {"/page", "  <!DOCTYPE html><html>", "text/html"},
      {"/blob", "\x89PNG", "application/octet-stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(mime_type_for(c.path, c.content), c.want);
  }
}

}  // namespace
}  // namespace qm::assets
