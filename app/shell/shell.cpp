/*
 * Runs a GTK window whose WebKit view shows the embedded page and lets it call the command
 * handler. Shell::build starts GTK and makes the run's key and the bridge script; run queues
 * first_event, which makes the window, runs the set-up hook and then loads the start page. From
 * there GTK and WebKit call back on the main loop with asset requests, page calls and navigations.
 * Handlers reach one shared State through a raw pointer, so it has to outlive the window.
 * Destroying the window quits the loop, and run returns the exit code.
 */
#include "app/shell/shell.h"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/assets/asset_server.h"
#include "app/shell/app_config.h"
#include "app/shell/app_scheme.h"
#include "app/shell/bridge_script.h"
#include "app/shell/invoke_key.h"
#include "app/shell/navigation.h"
#include "app/shell/window_size.h"
#include "core/json.h"

namespace qm::shell {

using assets::AssetEntry;
using assets::AssetResponse;
using assets::decompress_asset;

// Held on the heap by Shell so that its address stays fixed for the signal handlers. GTK owns the
// two widgets; the pointers here are borrowed, and the window's destroy handler sets them back to
// null.
struct Shell::State {
  ShellConfig config;
  std::string key;
  std::string script;
  GtkWidget* window = nullptr;
  WebKitWebView* web_view = nullptr;
  bool page_test_started = false;
  int exit_code = 0;
};

namespace {

using State = Shell::State;

void say(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// For the page benchmark: calls are answered one at a time and in order, so the lines pair with the page's calls.
void report_call_time(gint64 micros, size_t reply_bytes) {
  std::printf("page-test-call %s\n", dump_json(Json{{"us", micros}, {"bytes", reply_bytes}}).c_str());
  std::fflush(stdout);
}

// A refused call keeps nothing: its reply is let go with the signal, and WebKit settles the page's promise
// with undefined, which carries neither a value nor an error of the program's.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto& state = *static_cast<State*>(data);
  // Only the top frame gets the bridge script; the page it shows must still be ours.
  const char* page = webkit_web_view_get_uri(state.web_view);
  // The address is null until something has been loaded, which counts as outside.
  if (page == nullptr || !is_app_uri(page)) {
    say("quillmarsh: refused a page call from outside the app's origin");
    return TRUE;
  }
  if (!jsc_value_is_string(value)) {
    say("quillmarsh: refused a page call that is not the bridge's envelope");
    return TRUE;
  }
  // The time runs from here through parsing, the command and the making of the answer's string,
  // not the way to the page and back.
  const gint64 began = g_get_monotonic_time();
  char* text = jsc_value_to_string(value);
  BridgeOutcome outcome = handle_page_message(text, state.key, state.config.handler);
  g_free(text);
  if (!outcome.reply) {
    say(outcome.refusal);
    return TRUE;
  }
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), outcome.reply->c_str());
  // Printed before the answer is handed over, so that the line is out before the page can act on
  // the reply.
  if (state.config.page_test) report_call_time(g_get_monotonic_time() - began, outcome.reply->size());
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& state = *static_cast<const State*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  AssetResponse answer =
      answer_app_scheme(state.config.assets, uri == nullptr ? "" : uri, path == nullptr ? "" : path);
  // g_bytes_new copies the body, so the stream stays readable after answer has gone out of scope
  // at the end of this function.
  GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(answer.body.size()));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), nullptr);
  webkit_uri_scheme_response_set_content_type(response, answer.mime_type.c_str());
  // The type as a header too, so that the page's fetch() sees it; no policy header is added.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.mime_type.c_str());
  // This call takes over the headers, which is why they are not released with the other objects
  // below.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void open_externally(const char* uri) {
  // The user's browser, never this window; a failure to start it is not the program's fault to report.
  const gchar* argv[] = {"xdg-open", uri, nullptr};
  // The address is one argument of the program and passes through no shell, so characters such as
  // & or ; in a link mean nothing special. The call returns without waiting, and GLib reaps the
  // child because no flag asks it not to.
  g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                nullptr);
}

NavigationCause navigation_cause(WebKitNavigationType type) {
  switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
      return NavigationCause::kLinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      return NavigationCause::kFormSubmitted;
    // Reloads, back and forward, and scripted moves land here. The app's own pages still load with
    // this cause, since judge_navigation looks at their address and target window, not at what
    // began the navigation.
    default:
      return NavigationCause::kOther;
  }
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // FALSE leaves the remaining kind, the decision about a response, to WebKit's default.
    return FALSE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const NavigationVerdict verdict = judge_navigation({
      .uri = uri == nullptr ? "" : uri,
      .cause = navigation_cause(webkit_navigation_action_get_navigation_type(action)),
      .user_gesture = webkit_navigation_action_is_user_gesture(action) != FALSE,
      .new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
  });
  if (verdict == NavigationVerdict::kAllow) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // The address cannot be null here: a null one was judged as empty text, which has no web scheme
  // and is refused.
  if (verdict == NavigationVerdict::kOpenExternally) open_externally(uri);
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// The caller owns the list and one reference to each image. An icon that does not unpack or decode
// is left out, so the list may be shorter than icons, or null when none is usable.
GList* load_icons(std::span<const AssetEntry> icons) {
  GList* list = nullptr;
  for (const auto& entry : icons) {
    auto bytes = decompress_asset(entry);
    if (!bytes) continue;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    // The image is complete only once the loader is closed; when the write fails, && skips the
    // close, as the loader has then closed itself.
    const bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes->data()), bytes->size(),
                                            nullptr) &&
                    gdk_pixbuf_loader_close(loader, nullptr);
    if (GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr) {
      // The loader owns the image and is released below, so the list needs a reference of its own.
      list = g_list_append(list, g_object_ref(pixbuf));
    }
    g_object_unref(loader);
  }
  return list;
}

int toplevel_windows() {
  GList* windows = gtk_window_list_toplevels();
  int count = 0;
  for (GList* w = windows; w != nullptr; w = w->next) {
    if (gtk_window_get_window_type(GTK_WINDOW(w->data)) == GTK_WINDOW_TOPLEVEL) ++count;
  }
  g_list_free(windows);
  return count;
}

// The window with its frame, in the screen's pixels: x, y, width, height.
Json window_frame(GtkWidget* window) {
  GdkRectangle frame{};
  if (GdkWindow* gdk_window = gtk_widget_get_window(window)) gdk_window_get_frame_extents(gdk_window, &frame);
  return Json::array({frame.x, frame.y, frame.width, frame.height});
}

void finish_page_test(State& state, int exit_code) {
  // Stored before the window goes, since destroying it quits the main loop and run then returns
  // this value.
  state.exit_code = exit_code;
  if (state.window != nullptr) gtk_widget_destroy(state.window);
}

void on_snapshot(GObject* source, GAsyncResult* result, gpointer data) {
  auto& state = *static_cast<State*>(data);
  GError* error = nullptr;
  cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  // Starts from the code so far: a script that failed left 1 here, and a screenshot that succeeds
  // must not turn it back to 0.
  int exit_code = state.exit_code;
  if (surface == nullptr) {
    say(std::string("page-test: no screenshot: ") + (error != nullptr ? error->message : "unknown"));
    exit_code = 1;
  } else {
    if (cairo_surface_write_to_png(surface, state.config.page_test->screenshot_path.c_str()) != CAIRO_STATUS_SUCCESS) {
      say("page-test: cannot write " + state.config.page_test->screenshot_path);
      exit_code = 1;
    }
    cairo_surface_destroy(surface);
  }
  if (error != nullptr) g_error_free(error);
  finish_page_test(state, exit_code);
}

void on_page_test_done(GObject* source, GAsyncResult* result, gpointer data) {
  auto& state = *static_cast<State*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (state.web_view == nullptr) {  // the test has already ended, as when the page left
    if (value != nullptr) g_object_unref(value);
    if (error != nullptr) g_error_free(error);
    return;
  }
  if (value == nullptr) {
    say(std::string("page-test: the script failed: ") + (error != nullptr ? error->message : "unknown"));
    if (error != nullptr) g_error_free(error);
    state.exit_code = 1;
  } else {
    // Indentation 0 keeps the result on one line; a value that has no JSON form, such as
    // undefined, gives a null pointer and is printed as null.
    char* json = jsc_value_to_json(value, 0);
    std::printf("page-test-result %s\n", json != nullptr ? json : "null");
    // What the page cannot see itself: whether anything it did made a second window, and where the window
    // lies on the screen.
    std::printf("page-test-shell %s\n",
                dump_json(Json{{"windows", toplevel_windows()}, {"frame", window_frame(state.window)}}).c_str());
    std::fflush(stdout);
    g_free(json);
    g_object_unref(value);
  }
  if (state.config.page_test->screenshot_path.empty()) {
    finish_page_test(state, state.exit_code);
    return;
  }
  webkit_web_view_get_snapshot(state.web_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                               on_snapshot, &state);
}

void on_load_changed(WebKitWebView* web_view, WebKitLoadEvent event, gpointer data) {
  auto& state = *static_cast<State*>(data);
  // The first load passes here, as its start comes before the flag is set.
  if (state.page_test_started && event == WEBKIT_LOAD_STARTED) {
    // The script lives in the page that loaded first: a new load drops it, and its result with it.
    say("page-test: the page started another load during the test");
    finish_page_test(state, 1);
    return;
  }
  if (event != WEBKIT_LOAD_FINISHED || state.page_test_started) return;
  // Set before the script starts, so that neither a repeated finish nor a later load runs it
  // twice.
  state.page_test_started = true;
  // A length of -1 means the text ends at its null byte, and the null world name means the page's
  // own script world, where the bridge object is defined.
  webkit_web_view_call_async_javascript_function(web_view, state.config.page_test->script.c_str(), -1, nullptr,
                                                 nullptr, nullptr, nullptr, on_page_test_done, &state);
}

// Returns the view with a floating reference, which the container in create_window takes over.
// What the page relies on, from the scheme to the scripts and the message handler, is in place by
// then, as the first load comes later in first_event.
WebKitWebView* create_web_view(State& state) {
  WebKitWebsiteDataManager* data_manager =
      state.config.data_dir.empty()
          ? webkit_website_data_manager_new_ephemeral()
          : webkit_website_data_manager_new("base-data-directory", state.config.data_dir.c_str(),
                                            "base-cache-directory", state.config.cache_dir.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
  g_object_unref(data_manager);

  const std::string scheme(kAppScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_scheme_request, &state, nullptr);
  // Secure and CORS-enabled so that module scripts, crossorigin assets and local storage work on it.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Scripts run in the order added: the prelude sees the page before the bridge script takes its handles.
  if (state.config.page_test && !state.config.page_test->prelude.empty()) {
    WebKitUserScript* prelude =
        webkit_user_script_new(state.config.page_test->prelude.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, prelude);
    webkit_user_script_unref(prelude);
  }
  WebKitUserScript* script = webkit_user_script_new(state.script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  // The part after :: has to equal the name registered below and the one in the bridge script;
  // kBridgeHandlerName feeds all three.
  const std::string signal = "script-message-with-reply-received::" + std::string(kBridgeHandlerName);
  // Connected before the name is registered, so that no message can arrive without a receiver.
  g_signal_connect(content, signal.c_str(), G_CALLBACK(on_script_message), &state);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      content, std::string(kBridgeHandlerName).c_str(), nullptr);

  // Both properties can be set only while the view is constructed, hence g_object_new with
  // properties.
  auto* web_view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
  g_object_unref(context);
  g_object_unref(content);
  // No "create" handler: WebKit's own answers null, so window.open never makes a second window.
  g_signal_connect(web_view, "decide-policy", G_CALLBACK(on_decide_policy), &state);
  if (state.config.page_test) {
    WebKitSettings* settings = webkit_web_view_get_settings(web_view);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
    g_signal_connect(web_view, "load-changed", G_CALLBACK(on_load_changed), &state);
  }
  return web_view;
}

// The part of the screen that the desktop's panels leave to windows, on the monitor the window is on once it is
// shown; before that on the monitor a new window opens on: the primary one, or the first where none is marked.
std::optional<WindowSize> work_area_for(GtkWidget* window) {
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkWindow* shown = gtk_widget_get_mapped(window) ? gtk_widget_get_window(window) : nullptr;
  GdkMonitor* monitor = shown != nullptr ? gdk_display_get_monitor_at_window(display, shown) : nullptr;
  if (monitor == nullptr) monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return std::nullopt;
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return WindowSize{area.width, area.height};
}

WindowSizing fitted_size(GtkWidget* window, WindowSize frame) {
  return fit_window({kWindowWidth, kWindowHeight}, {kWindowMinWidth, kWindowMinHeight}, work_area_for(window), frame);
}

void set_least_size(GtkWidget* window, WindowSize least) {
  GdkGeometry hints{};
  hints.min_width = least.width;
  hints.min_height = least.height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
}

// The frame that a window manager draws around the window is known only once it has shown the window: the
// window is fitted again then, once, with the frame counted, unless the manager has already maximized or tiled it.
gboolean on_first_map(GtkWidget* window, GdkEvent*, gpointer) {
  // Once is enough: fitting again at a later map would undo a size the user has chosen. Function
  // and data have to be the same as in size_window's connect for the match.
  g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(on_first_map), nullptr);
  GdkWindow* shown = gtk_widget_get_window(window);
  constexpr int kPlaced = GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED;
  if (shown == nullptr || (gdk_window_get_state(shown) & kPlaced) != 0) return FALSE;
  GdkRectangle frame{};
  gdk_window_get_frame_extents(shown, &frame);
  // What the frame adds: one of 808 by 637 around a window of 800 by 600 gives 8 by 37. Negative
  // differences are taken as 0.
  const WindowSize border{std::max(frame.width - gdk_window_get_width(shown), 0),
                          std::max(frame.height - gdk_window_get_height(shown), 0)};
  if (border == WindowSize{}) return FALSE;
  const WindowSizing sizing = fitted_size(window, border);
  // The minimum comes first because a resize is held to the minimum in force.
  set_least_size(window, sizing.minimum);
  gtk_window_resize(GTK_WINDOW(window), sizing.first.width, sizing.first.height);
  return FALSE;
}

void size_window(GtkWidget* window) {
  const WindowSizing sizing = fitted_size(window, {});
  // The default size counts only until the window is first shown; on_first_map has to use a resize
  // instead.
  gtk_window_set_default_size(GTK_WINDOW(window), sizing.first.width, sizing.first.height);
  set_least_size(window, sizing.minimum);
  g_signal_connect(window, "map-event", G_CALLBACK(on_first_map), nullptr);
}

void create_window(State& state) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  const std::string label(kWindowLabel);
  gtk_widget_set_name(window, label.c_str());
  gtk_window_set_role(GTK_WINDOW(window), label.c_str());
  gtk_window_set_title(GTK_WINDOW(window), std::string(kWindowTitle).c_str());
  size_window(window);
  if (GList* icons = load_icons(state.config.icons)) {
    gtk_window_set_icon_list(GTK_WINDOW(window), icons);
    g_list_free_full(icons, g_object_unref);
  }
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     auto& s = *static_cast<State*>(data);
                     // Null pointers tell finish_page_test, on_page_test_done and ~Shell that the
                     // window is gone, so none of them touches it or destroys it again.
                     s.window = nullptr;
                     s.web_view = nullptr;
                     gtk_main_quit();
                   }),
                   &state);

  state.web_view = create_web_view(state);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(state.web_view));
  state.window = window;
  gtk_widget_show_all(window);
}

gboolean first_event(gpointer data) {
  auto& state = *static_cast<State*>(data);
  create_window(state);
  // Runs to its end before the page is loaded, so no command can come from the page while set-up
  // is still at work.
  if (state.config.setup) state.config.setup();
  const std::string start = std::string(kAppOrigin) + "/" + std::string(kStartPage);
  webkit_web_view_load_uri(state.web_view, start.c_str());
  return G_SOURCE_REMOVE;
}

}  // namespace

Shell::Shell(std::unique_ptr<State> state) : state_(std::move(state)) {}

Shell::~Shell() {
  // Done while state_ is still alive, since the destroy handler writes to it.
  if (state_->window != nullptr) gtk_widget_destroy(state_->window);
}

std::expected<std::unique_ptr<Shell>, std::string> Shell::build(int& argc, char**& argv, ShellConfig config) {
  // Set before GTK parses the arguments, which would otherwise take the name from argv[0].
  g_set_prgname("quillmarsh");
  g_set_application_name(std::string(kProductName).c_str());
  GError* error = nullptr;
  // Unlike gtk_init this returns on failure instead of ending the process. It also removes the
  // options it knows from argc and argv.
  if (!gtk_init_with_args(&argc, &argv, nullptr, nullptr, nullptr, &error)) {
    std::string reason = error != nullptr ? error->message : "the windowing toolkit could not start";
    if (error != nullptr) g_error_free(error);
    return std::unexpected(std::move(reason));
  }
  auto key = make_invoke_key();
  if (!key) return std::unexpected(key.error());

  auto state = std::make_unique<State>();
  state->config = std::move(config);
  state->key = std::move(*key);
  // Built from the stored key, since the local one has been moved from and its text can no longer
  // be relied on.
  state->script = bridge_script(state->key);
  return std::unique_ptr<Shell>(new Shell(std::move(state)));
}

int Shell::run() {
  // Queued and not called directly: the window is then made inside the running loop, so a close
  // has a loop to quit.
  g_idle_add(first_event, state_.get());
  gtk_main();
  return state_->exit_code;
}

}  // namespace qm::shell
