// The development server: the page on 127.0.0.1:8001 from the embedded asset table, and the API on
// 127.0.0.1:8000 through the command dispatcher, one command at a time.
#pragma once

#include <expected>
#include <memory>
#include <span>
#include <string>

#include "app/assets/asset_table.h"
#include "app/commands/dispatch.h"

namespace qm::dev_server {

class DevServer {
 public:
  // Binds both sockets (nothing is answered yet); the reason when a port cannot be had.
  static std::expected<std::unique_ptr<DevServer>, std::string> bind(const commands::Context& context,
                                                                      std::span<const assets::AssetEntry> assets);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Starts answering on both sockets, each on its own thread; false when they did not start.
  bool start();
  // Stops both servers and waits for their threads.
  void stop();

  struct State;

 private:
  explicit DevServer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace qm::dev_server
