// The script injected at document start into the page's top frame: it defines the page API
// window.__QUILLMARSH__.core.invoke(name, args) on top of the reply-capable message handler.
#pragma once

#include <string>
#include <string_view>

namespace qm::shell {

// The name of the script message handler (window.webkit.messageHandlers.NAME).
inline constexpr std::string_view kBridgeHandlerName = "quillmarshInvoke";

// The bridge script with the run's key held in a closure, out of reach of the page's own globals.
std::string bridge_script(std::string_view key);

}  // namespace qm::shell
