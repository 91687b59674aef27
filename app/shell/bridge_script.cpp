#include "app/shell/bridge_script.h"

#include "core/json.h"

namespace qm::shell {
namespace {

// The reply is the envelope text of bridge.h; a call that gets no answer leaves its promise pending.
// invokeText gives the envelope's text as it came, so that the page can parse a large answer off its own thread.
constexpr std::string_view kTemplate = R"js((() => {
  'use strict';
  const key = @KEY@;
  const handler = window.webkit.messageHandlers.@HANDLER@;
  const post = handler.postMessage.bind(handler);
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  const has = Object.prototype.hasOwnProperty;
  async function invokeText(cmd, args = {}) {
    return String(await post(stringify({ key, cmd: String(cmd), args })));
  }
  async function invoke(cmd, args = {}) {
    const envelope = parse(await invokeText(cmd, args));
    if (has.call(envelope, 'ok')) return envelope.ok;
    throw envelope.err;
  }
  const core = Object.freeze({ invoke, invokeText });
  Object.defineProperty(window, '__QUILLMARSH__', {
    value: Object.freeze({ core }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
)js";

void replace(std::string& text, std::string_view placeholder, std::string_view value) {
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string bridge_script(std::string_view key) {
  std::string script(kTemplate);
  replace(script, "@KEY@", dump_json(Json(std::string(key))));
  replace(script, "@HANDLER@", kBridgeHandlerName);
  return script;
}

}  // namespace qm::shell
