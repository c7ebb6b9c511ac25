#include "devserver/routes.hpp"

#include <memory>
#include <string>

#include "devserver/page_host.hpp"
#include "lib/page/bridge.hpp"
#include "lib/page/serve_asset.hpp"
#include "lib/runtime/json_limits.hpp"

namespace brenvaldo::devserver {

namespace {

// The bridge script, loaded by a tag added to every page.
constexpr const char* kBridgePath = "/__brenvaldo/bridge.js";

// Only pages of this very server may talk to it: a wrong Host means DNS
// rebinding, a foreign Origin a cross-site request.
bool from_own_origin(const httplib::Request& req, int port) {
  const std::string p = std::to_string(port);
  auto host = req.get_header_value("Host");
  if (host != "127.0.0.1:" + p && host != "localhost:" + p) return false;
  if (req.has_header("Origin")) {
    auto origin = req.get_header_value("Origin");
    if (origin != "http://127.0.0.1:" + p && origin != "http://localhost:" + p) return false;
  }
  return true;
}

std::string inject_bridge(const std::string& html) {
  const std::string tag = std::string("<script src=\"") + kBridgePath + "\"></script>";
  auto head = html.find("<head>");
  if (head == std::string::npos) return tag + html;
  std::string out = html;
  out.insert(head + 6, tag);
  return out;
}

// Answers a body as is. httplib would Brotli-compress plain bodies at its
// slowest setting whenever the browser accepts it (about 0.6 s for the main
// script, and as long for large /ipc answers); loopback gains nothing from it.
void send_plain(httplib::Response& res, std::string body, const std::string& type) {
  auto shared = std::make_shared<std::string>(std::move(body));
  res.set_content_provider(shared->size(), type, [shared](size_t offset, size_t length, httplib::DataSink& sink) {
    return sink.write(shared->data() + offset, length);
  });
}

// POST /ipc: the page bridge's transport. A request is read within the
// message limits and answered by the router on the request's own thread.
void answer_ipc(const Router& router, const httplib::Request& req, httplib::Response& res) {
  auto type = req.get_header_value("Content-Type");
  if (type.rfind("application/json", 0) != 0) {
    res.status = 415;
    res.set_content("Content-Type must be application/json", "text/plain");
    return;
  }
  auto request = read_request_message(req.body);
  if (!request) {
    res.status = 400;
    send_plain(res, envelope_json(failure_answer(request.error())), "application/json");
    return;
  }
  Answer answer = router.route_and_wait(std::move(*request));
  res.set_header("Cache-Control", "no-store");
  send_plain(res, envelope_json(std::move(answer)), "application/json");
}

void answer_asset(const httplib::Request& req, httplib::Response& res) {
  AssetResponse answer = serve_asset(embedded_assets(), req.path);
  res.status = answer.status;
  for (auto& [name, value] : answer.headers)
    if (name != "Content-Type") res.set_header(name, value);
  if (answer.html) answer.body = inject_bridge(answer.body);
  send_plain(res, std::move(answer.body), answer.content_type());
}

}  // namespace

void configure_server(httplib::Server& server, const int& port) {
  server.set_payload_max_length(kMaxMessageBytes);
  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (res.status != 413) return;
    std::string text = "Message too large: " + req.get_header_value("Content-Length") + " bytes, the limit is " +
                       std::to_string(kMaxMessageBytes) + " bytes";
    res.set_content(envelope_json(Answer{false, json(text).dump()}), "application/json");
  });
  server.set_pre_routing_handler([&port](const httplib::Request& req, httplib::Response& res) {
    if (from_own_origin(req, port)) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 403;
    res.set_content("Forbidden", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
}

void add_routes(httplib::Server& server, const Router& router, PreparedAnswers& answers, bool automation) {
  server.Post("/ipc", [&router](const httplib::Request& req, httplib::Response& res) { answer_ipc(router, req, res); });
  if (automation) add_automation_routes(server, answers);
  server.Get(kBridgePath, [script = bridge_script(kFetchTransport)](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    send_plain(res, script, "text/javascript; charset=utf-8");
  });
  server.Get(".*", answer_asset);
}

}  // namespace brenvaldo::devserver
