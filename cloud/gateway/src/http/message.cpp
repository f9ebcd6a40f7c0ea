#include "http/message.h"

namespace quorl::cloud::http {

Response make_response(unsigned status, std::string body, std::string_view content_type) {
  Response response{static_cast<beast_http::status>(status), 11};
  if (!body.empty() || status != 204) {
    response.set(beast_http::field::content_type, boost::beast::string_view(content_type.data(), content_type.size()));
  }
  response.body() = std::move(body);
  return response;
}

std::string_view request_path(const Request& request) {
  const std::string_view target(request.target().data(), request.target().size());
  return target.substr(0, target.find('?'));
}

std::string_view request_query(const Request& request) {
  const std::string_view target(request.target().data(), request.target().size());
  const auto q = target.find('?');
  return q == std::string_view::npos ? std::string_view{} : target.substr(q + 1);
}

std::string header(const Request& request, std::string_view name) {
  const auto it = request.find(boost::beast::string_view(name.data(), name.size()));
  return it == request.end() ? std::string() : std::string(it->value());
}

}  // namespace quorl::cloud::http
