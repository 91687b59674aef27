// A command stands in three tables: the shell's (app/commands/command_table.cpp: name, body, arguments), the
// dev server's routes (api_routes.cpp) and the page's API table (frontend/src/api/table.ts, read here as
// text). This test holds them to each other, so that a command added to one and forgotten in another is
// named.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/command_table.h"
#include "tools/dev_server/api_routes.h"

namespace qm::dev_server {
namespace {

constexpr const char* kPageTablePath = QM_SOURCE_DIR "/frontend/src/api/table.ts";

// Commands the window answers that no view sends, so that neither the page's table nor the dev server's
// routes hold them.
const std::set<std::string> kShellOnly = {"ccpif_setup"};

using Keys = std::vector<std::string>;
using QueryPairs = std::vector<std::pair<std::string, std::string>>;  // parameter, argument key

struct PageMethod {
  std::string method_name;  // the page's name for it: listBills
  Keys keys;
  std::string http_method;
  std::string path;
  QueryPairs query;
};

std::string read_text(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The quoted texts of a piece of the page's table, in order.
std::vector<std::string> quoted(const std::string& text) {
  static const std::regex kQuoted("'([^']*)'");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kQuoted); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

QueryPairs query_pairs(const std::string& text) {
  static const std::regex kQuery(R"(query\('(\w+)', '(\w+)')");
  QueryPairs pairs;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kQuery); it != std::sregex_iterator(); ++it) {
    pairs.emplace_back((*it)[1], (*it)[2]);
  }
  return pairs;
}

// A method's query: inline (`[query('month', 'month')]`) or a named list defined above the table.
QueryPairs method_query(const std::string& rest, const std::string& file) {
  if (rest.find("query(") != std::string::npos) return query_pairs(rest);
  static const std::regex kName(R"(\b(\w+Query)\b)");
  std::smatch name;
  if (!std::regex_search(rest, name, kName)) return {};
  const std::string opening = "const " + name[1].str() + " = [";
  const size_t at = file.find(opening);
  if (at == std::string::npos) return {{"undefined query list", name[1]}};
  return query_pairs(file.substr(at, file.find("];", at) - at));
}

// One entry of apiTable: `name: method<...>('command', [keys], 'METHOD /path', query),`; the command is
// empty when the entry does not read so.
std::pair<std::string, PageMethod> page_method(const std::string& name, const std::string& entry,
                                               const std::string& file) {
  static const std::regex kCall(R"(\(\s*'(\w+)'\s*,\s*\[([^\]]*)\]\s*,\s*'(\w+) ([^']*)'([\s\S]*))");
  PageMethod m;
  m.method_name = name;
  std::smatch call;
  if (!std::regex_search(entry, call, kCall)) return {"", m};
  m.keys = quoted(call[2]);
  m.http_method = call[3];
  m.path = call[4];
  m.query = method_query(call[5], file);
  return {call[1], m};
}

// The page's table by command.
std::map<std::string, PageMethod> page_table(std::vector<std::string>& problems) {
  const std::string file = read_text(kPageTablePath);
  const size_t begin = file.find("export const apiTable = {");
  if (begin == std::string::npos) {
    problems.push_back(std::string("no apiTable in ") + kPageTablePath);
    return {};
  }
  const std::string table = file.substr(begin, file.find("} as const", begin) - begin);
  static const std::regex kEntry(R"(\n\s+(\w+): method<)");
  std::vector<std::pair<std::string, size_t>> starts;
  for (auto it = std::sregex_iterator(table.begin(), table.end(), kEntry); it != std::sregex_iterator();
       ++it) {
    starts.emplace_back((*it)[1], it->position() + it->length());
  }
  std::map<std::string, PageMethod> methods;
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t stop = i + 1 < starts.size() ? starts[i + 1].second : table.size();
    auto [command, method] =
        page_method(starts[i].first, table.substr(starts[i].second, stop - starts[i].second), file);
    if (command.empty()) {
      problems.push_back("the page's " + starts[i].first + " does not read as a method of the API table");
    } else if (!methods.emplace(command, method).second) {
      problems.push_back(command + ": named twice in the page's API table");
    }
  }
  if (methods.empty()) problems.push_back(std::string("no methods read from ") + kPageTablePath);
  return methods;
}

// The dev server's routes by command.
std::map<std::string, const ApiRoute*> route_table(std::vector<std::string>& problems) {
  std::map<std::string, const ApiRoute*> routes;
  for (const ApiRoute& route : api_routes()) {
    if (!routes.emplace(route.command, &route).second) {
      problems.push_back(std::string(route.command) + ": routed twice by the dev server");
    }
  }
  return routes;
}

Keys shell_keys(const commands::CommandRow& row) {
  Keys keys;
  for (const commands::ArgDef& arg : row.args) keys.emplace_back(arg.key);
  return keys;
}

// The argument keys a route fills: its path's placeholders, its query's keys and the body's key.
std::set<std::string> route_keys(const ApiRoute& route) {
  std::set<std::string> keys;
  static const std::regex kPlaceholder(R"(\{(\w+)\})");
  const std::string path(route.path);
  for (auto it = std::sregex_iterator(path.begin(), path.end(), kPlaceholder); it != std::sregex_iterator();
       ++it) {
    keys.insert((*it)[1]);
  }
  for (const QueryArg& q : route.query) keys.emplace(q.key);
  if (route.body == Body::kBody) keys.insert("body");
  if (route.body == Body::kReq) keys.insert("req");
  return keys;
}

std::string joined(const Keys& keys) {
  std::string text;
  for (const std::string& key : keys) text += (text.empty() ? "" : ", ") + key;
  return "(" + text + ")";
}

// "(sandbox_id=sandboxId, ...)": each parameter with the argument it fills.
std::string query_text(const QueryPairs& pairs) {
  Keys shown;
  for (const auto& [param, key] : pairs) shown.push_back(param + "=" + key);
  return joined(shown);
}

// What the shell's table says against the page's method and the dev server's route of one command.
void compare(const std::string& command, const Keys& shell, const PageMethod* page, const ApiRoute* route,
             std::vector<std::string>& problems) {
  const std::string pages = "the page's API table (frontend/src/api/table.ts)";
  if (page == nullptr) problems.push_back(command + ": in the command table but not in " + pages);
  if (route == nullptr) problems.push_back(command + ": in the command table but has no dev-server route");
  if (page != nullptr && page->keys != shell) {
    problems.push_back(command + ": the page's " + page->method_name + " sends " + joined(page->keys) +
                       ", the command takes " + joined(shell));
  }
  if (route == nullptr) return;
  const std::set<std::string> filled = route_keys(*route);
  if (filled != std::set<std::string>(shell.begin(), shell.end())) {
    problems.push_back(command + ": the dev-server route fills " +
                       joined(Keys(filled.begin(), filled.end())) + ", the command takes " + joined(shell));
  }
  if (page == nullptr) return;
  if (page->http_method != route->method || page->path != route->path) {
    problems.push_back(command + ": the page requests " + page->http_method + " " + page->path +
                       ", the dev server routes " + std::string(route->method) + " " +
                       std::string(route->path));
  }
  QueryPairs routed;
  for (const QueryArg& q : route->query) routed.emplace_back(q.param, q.key);
  if (page->query != routed) {
    problems.push_back(command + ": the page's query " + query_text(page->query) + ", the route's " +
                       query_text(routed));
  }
}

TEST(CommandTables, HoldTheSameCommandsWithTheSameArguments) {
  std::vector<std::string> problems;
  const std::map<std::string, PageMethod> page = page_table(problems);
  const std::map<std::string, const ApiRoute*> routes = route_table(problems);
  std::set<std::string> shell;
  for (const commands::CommandRow& row : commands::command_table()) {
    const std::string name(row.name);
    if (!shell.insert(name).second) problems.push_back(name + ": named twice in the command table");
    if (row.body == nullptr) problems.push_back(name + ": in the command table without a body");
    const auto p = page.find(name);
    const auto r = routes.find(name);
    if (!kShellOnly.contains(name)) {
      compare(name, shell_keys(row), p != page.end() ? &p->second : nullptr,
              r != routes.end() ? r->second : nullptr, problems);
    } else if (p != page.end() || r != routes.end()) {
      problems.push_back(name + ": listed as sent by no view, yet the page or the dev server has it");
    }
  }
  for (const auto& [command, method] : page) {
    if (!shell.contains(command)) {
      problems.push_back(command + ": the page's " + method.method_name +
                         " calls it, the command table lacks it");
    }
  }
  for (const auto& [command, route] : routes) {
    if (!shell.contains(command)) {
      problems.push_back(command + ": routed by the dev server, not in the command table");
    }
  }
  for (const std::string& name : kShellOnly) {
    if (!shell.contains(name))
      problems.push_back(name + ": listed as sent by no view, not in the command table");
  }
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace qm::dev_server
