// The per-user application-data folder: $XDG_DATA_HOME/org.quillmarsh.Quillmarsh, or
// $HOME/.local/share/org.quillmarsh.Quillmarsh when XDG_DATA_HOME is unset or empty.
#pragma once

#include <expected>
#include <string>

#include "app/env.h"

namespace qm {

inline constexpr const char* kAppIdentifier = "org.quillmarsh.Quillmarsh";

// The folder's path (not created); the reason when neither variable gives a folder.
std::expected<std::string, std::string> app_data_dir(const Env& env);

}  // namespace qm
