// The environment seam: the variables that locate the database, behind an interface tests can fill.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class Env {
 public:
  virtual ~Env() = default;
  // The variable's value, or nothing when it is unset.
  virtual std::optional<std::string> get(std::string_view name) const = 0;
};

// The process environment (getenv).
class ProcessEnv final : public Env {
 public:
  std::optional<std::string> get(std::string_view name) const override;
};

// A fixed set of variables; for tests.
class MapEnv final : public Env {
 public:
  MapEnv() = default;
  explicit MapEnv(std::map<std::string, std::string, std::less<>> vars) : vars_(std::move(vars)) {}
  std::optional<std::string> get(std::string_view name) const override {
    auto it = vars_.find(name);
    if (it == vars_.end()) return std::nullopt;
    return it->second;
  }
  void set(std::string name, std::string value) { vars_[std::move(name)] = std::move(value); }

 private:
  std::map<std::string, std::string, std::less<>> vars_;
};

}  // namespace qm
