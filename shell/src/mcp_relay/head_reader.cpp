#include "head_reader.h"

#include <boost/beast/http/error.hpp>
#include <limits>

#include "relay_constants.h"

namespace quorl::relay {

namespace http = boost::beast::http;

HeadReader::HeadReader() : capacity_(kMaxHeadBytes) {
  buffered_.reserve(1024);
  parser_.header_limit(static_cast<std::uint32_t>(kMaxHeadBytes));
  // The body is read later, by a parser of its own with the relay's body limit; the declared
  // length is the request handler's to judge, not the parser's.
  parser_.eager(false);
  parser_.body_limit(std::numeric_limits<std::uint64_t>::max());
}

HeadReader::State HeadReader::feed(std::string_view bytes) {
  buffered_.append(bytes.substr(0, room()));
  // An HTTP/2 client opens with a fixed preface; wait until it is clear whether this is one.
  const std::size_t compared = std::min(buffered_.size(), kHttp2Preface.size());
  if (std::string_view(buffered_).substr(0, compared) == kHttp2Preface.substr(0, compared)) {
    if (compared == kHttp2Preface.size())
      return State::http2_preface;
    if (buffered_.size() < kHttp2Preface.size())
      return State::need_more;
  }
  return parse();
}

HeadReader::State HeadReader::parse() {
  boost::system::error_code ec;
  while (!parser_.is_header_done()) {
    const std::string_view unread = std::string_view(buffered_).substr(consumed_);
    if (unread.empty())
      break;
    const std::size_t used = parser_.put(boost::asio::buffer(unread.data(), unread.size()), ec);
    consumed_ += used;
    if (ec == http::error::need_more) {
      ec = {};
      break;
    }
    if (ec == http::error::header_limit)
      return State::too_large;
    if (ec)
      return State::bad_request;
    if (used == 0)
      break;
  }
  if (parser_.is_header_done())
    return State::complete;
  return buffered_.size() >= capacity_ ? State::too_large : State::need_more;
}

HeaderLines HeadReader::header_lines() const {
  HeaderLines lines;
  for (const auto& field : parser_.get()) {
    lines.push_back({std::string_view(field.name_string().data(), field.name_string().size()),
                     std::string_view(field.value().data(), field.value().size())});
  }
  return lines;
}

}  // namespace quorl::relay
