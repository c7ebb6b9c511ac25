// Serves the embedded interface on brenvaldo://localhost/: the fallback order
// of the asset table, the content type, and on HTML pages the content
// security policy with a fresh style nonce.
#include <libsoup/soup.h>

#include <cstring>

#include "lib/csp.hpp"
#include "lib/log.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

void finish(WebKitURISchemeRequest* request, guint status, const char* reason, std::string body,
            const std::string& content_type, const std::string& policy = {}) {
  GBytes* bytes = g_bytes_new(body.data(), body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  webkit_uri_scheme_response_set_status(response, status, reason);
  // The type goes both ways: WebKit takes the MIME type from the response
  // (else it guesses from the path, so "/settings" would be a download) and
  // checks the header under nosniff.
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", content_type.c_str());
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  if (!policy.empty()) soup_message_headers_replace(headers, "Content-Security-Policy", policy.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  auto* desktop = static_cast<Desktop*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (!is_own_page(uri)) {
    finish(request, 404, "Not Found", "Not found", "text/plain; charset=utf-8");
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto asset = resolve_asset(*desktop->context.assets, path ? path : "/");
  if (!asset) {
    finish(request, 404, "Not Found", "Not found", "text/plain; charset=utf-8");
    return;
  }
  if (asset->is_html()) {
    std::string nonce = make_style_nonce();
    finish(request, 200, "OK", apply_style_nonce(std::move(asset->bytes), nonce), asset->content_type,
           policy_with(nonce));
  } else {
    finish(request, 200, "OK", std::move(asset->bytes), asset->content_type);
  }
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
