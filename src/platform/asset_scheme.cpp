// Serves the embedded interface on brenvaldo://localhost/ (the answer itself
// comes from serve_asset).
#include <libsoup/soup.h>

#include <cstring>

#include "lib/page/serve_asset.hpp"
#include "lib/runtime/log.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

void finish(WebKitURISchemeRequest* request, const AssetResponse& answer) {
  GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(answer.body.size()));
  webkit_uri_scheme_response_set_status(response, answer.status, soup_status_get_phrase(answer.status));
  // The type goes both ways: WebKit takes the MIME type from the response
  // (else it guesses from the path, so "/settings" would be a download) and
  // checks the header under nosniff.
  webkit_uri_scheme_response_set_content_type(response, answer.content_type().c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (auto& [name, value] : answer.headers) soup_message_headers_replace(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Every request is answered here at once, in full. A page that is left
// while its requests run has them cancelled by WebKit itself, which rejects
// a module still loading with "Importing a module script failed."; nothing
// on this side fails then.
void serve(WebKitURISchemeRequest* request, gpointer data) {
  auto* desktop = static_cast<Desktop*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (!is_own_page(uri)) {
    log_warn(std::string("Asset request refused: ") + (uri ? uri : "(no address)"));
    return finish(request, asset_not_found());
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  AssetResponse answer = serve_asset(*desktop->context.assets, path ? path : "/");
  if (answer.status != 200) log_warn("Asset not found: " + std::string(path ? path : "/"));
  finish(request, answer);
}

}  // namespace

std::string start_uri(const Desktop& desktop) {
  return std::string(kOrigin) + "/" + std::string(desktop.context.window->url);
}

bool is_own_page(const char* uri) {
  static const std::string prefix = std::string(kOrigin) + "/";
  return uri && std::strncmp(uri, prefix.c_str(), prefix.size()) == 0;
}

void register_asset_scheme(Desktop& desktop) {
  webkit_web_context_register_uri_scheme(desktop.web_context, kScheme, serve, &desktop, nullptr);
  // Secure and CORS-enabled, so that the pages get crypto.randomUUID, the
  // clipboard and module scripts.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(desktop.web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

}  // namespace brenvaldo::desktop
