// The fixed application configuration: product, identifier, the one window and the app's own origin.
#pragma once

#include <string_view>

namespace qm::shell {

inline constexpr std::string_view kProductName = "Quillmarsh";
inline constexpr std::string_view kVersion = "1.3.1";

inline constexpr std::string_view kWindowLabel = "main";
inline constexpr std::string_view kWindowTitle = "Quillmarsh";
inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 800;
inline constexpr int kWindowMinWidth = 900;
inline constexpr int kWindowMinHeight = 600;

// The page is served from this scheme and host only; its origin is "quillmarsh://app".
inline constexpr std::string_view kAppScheme = "quillmarsh";
inline constexpr std::string_view kAppOrigin = "quillmarsh://app";
inline constexpr std::string_view kStartPage = "index.html";

}  // namespace qm::shell
