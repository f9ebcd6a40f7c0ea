#pragma once

#include <string>
#include <string_view>

#include <boost/beast/http.hpp>

namespace quorl::cloud::http {

namespace beast_http = boost::beast::http;
using Request = beast_http::request<beast_http::string_body>;
using Response = beast_http::response<beast_http::string_body>;

Response make_response(unsigned status, std::string body, std::string_view content_type = "application/json; charset=utf-8");

// The request's path and query string apart.
std::string_view request_path(const Request& request);
std::string_view request_query(const Request& request);

// A header's value, or empty.
std::string header(const Request& request, std::string_view name);

// Whether text may stand in a header value as it is: no control character but tab, so no CR or
// LF that would end the header and start another.
bool is_safe_header_value(std::string_view text);
// Text from outside made fit for a header value: every byte that may not stand there, and '%'
// itself, percent-encoded.
std::string encode_header_value(std::string_view text);
// Whether every header of the response is safe; the server refuses to send one that is not.
bool has_safe_headers(const Response& response);

}  // namespace quorl::cloud::http
