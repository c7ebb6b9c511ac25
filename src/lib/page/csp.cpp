#include "lib/page/csp.hpp"

#include <random>

#include "lib/runtime/config.hpp"

namespace brenvaldo {

namespace {

std::string base64(const unsigned char* data, size_t n) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < n; i += 3) {
    unsigned v = data[i] << 16;
    if (i + 1 < n) v |= data[i + 1] << 8;
    if (i + 2 < n) v |= data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
    out += i + 2 < n ? kAlphabet[v & 63] : '=';
  }
  return out;
}

}  // namespace

std::string make_style_nonce() {
  static thread_local std::random_device device;
  unsigned char bytes[16];
  for (auto& b : bytes) b = static_cast<unsigned char>(device() & 0xff);
  return base64(bytes, sizeof bytes);
}

std::string policy_with(std::string_view nonce, const std::vector<std::string>& script_hashes) {
  std::string policy(config::kContentSecurityPolicy);
  const std::string style = "style-src 'self' 'unsafe-inline'";
  if (auto at = policy.find(style); at != std::string::npos && !nonce.empty()) {
    policy.insert(at + style.size(), " 'nonce-" + std::string(nonce) + "'");
    // A nonce makes browsers ignore 'unsafe-inline' in style-src: <style>
    // elements then need the nonce, and style attributes written in markup
    // would be refused. Style attributes keep 'unsafe-inline' in their own
    // directive, so e-mail HTML (all inline styles) shows as designed in the
    // sandboxed preview frame, which inherits this policy.
    if (auto end = policy.find(';', at); end != std::string::npos)
      policy.insert(end, "; style-src-attr 'unsafe-inline'");
  }
  if (!script_hashes.empty()) {
    std::string extra;
    for (auto& h : script_hashes) extra += " " + h;
    policy += extra;  // script-src is the last directive
  }
  return policy;
}

std::string apply_style_nonce(std::string html, std::string_view nonce) {
  const std::string_view placeholder = config::kStyleNoncePlaceholder;
  for (size_t at = html.find(placeholder); at != std::string::npos; at = html.find(placeholder, at + nonce.size()))
    html.replace(at, placeholder.size(), nonce);
  return html;
}

}  // namespace brenvaldo
