/*
 * Turns a request path into four candidate table paths and answers with the first that exists,
 * decompressed and typed. Paths are only compared with the table's entries, so a request can't
 * name a file of the disk. A body that fails to decompress ends the search with a 500 instead of
 * falling through to the next candidate.
 */
#include "app/assets/asset_server.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace qm::assets {
namespace {

bool ends_with_nocase(std::string_view text, std::string_view suffix) {
  // Must come before the subtraction below, which would otherwise point before the start of text.
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  // Cutting text to the prefix's length makes the suffix comparison cover exactly its first bytes.
  return text.size() >= prefix.size() && ends_with_nocase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

AssetResponse failure_answer(std::string text) { return {500, "text/plain; charset=utf-8", std::move(text)}; }

std::string mime_type_for(std::string_view path, std::string_view content) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kByExtension{{
      {".html", "text/html"},
      {".htm", "text/html"},
      {".css", "text/css"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".json", "application/json"},
      {".ttf", "font/ttf"},
      {".woff2", "font/woff2"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain"},
  }};
  for (const auto& [extension, type] : kByExtension) {
    if (ends_with_nocase(path, extension)) return std::string(type);
  }
  // Only these 64 bytes are searched, so a page with more leading whitespace than that is not
  // recognised as HTML.
  std::string_view head = content.substr(0, 64);
  while (!head.empty() && std::isspace(static_cast<unsigned char>(head.front()))) head.remove_prefix(1);
  if (starts_with_nocase(head, "<!doctype html") || starts_with_nocase(head, "<html")) return "text/html";
  return "application/octet-stream";
}

AssetResponse serve_asset(std::span<const AssetEntry> table, std::string_view request_path) {
  std::string_view path = request_path;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) path = "index.html";

  std::string base = "/";
  base.append(path);
  // For "/docs" the order is "/docs", "/docs.html", "/docs/index.html", "/index.html".
  const std::array<std::string, 4> candidates{base, base + ".html", base + "/index.html", "/index.html"};
  for (const auto& candidate : candidates) {
    const AssetEntry* entry = find_asset(table, candidate);
    if (entry == nullptr) continue;
    auto body = decompress_asset(*entry);
    if (!body) return failure_answer("asset " + candidate + " could not be decompressed");
    // Braced initialisers run left to right, so the type is read from the body before the body is
    // moved out.
    return {200, mime_type_for(candidate, *body), std::move(*body)};
  }
  return failure_answer("no asset answers " + std::string(request_path));
}

}  // namespace qm::assets
