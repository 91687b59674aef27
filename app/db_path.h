// Where the database file lives: QUILLMARSH_DB when it is set, else the per-user data folder of the
// application. Read from the environment at every call.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "app/env.h"

namespace qm {

// The application identifier; it names the per-user data folder.
inline constexpr std::string_view kAppIdentifier = "org.quillmarsh.Quillmarsh";

// The per-user application-data folder: $XDG_DATA_HOME/<identifier>, or $HOME/.local/share/<identifier>
// when XDG_DATA_HOME is unset or empty. The error is the reason neither gives a folder.
std::expected<std::string, std::string> app_data_dir(const Env& env);

// The database path; the error is the text "app_data_dir: {}".
std::expected<std::string, std::string> db_path(const Env& env);

}  // namespace qm
