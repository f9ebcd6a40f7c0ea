#include "head_reader.h"

#include <boost/beast/http/error.hpp>
#include <limits>

#include "lib/text_rules.h"
#include "relay_constants.h"

namespace {
// As long as "content-length", so that hiding a line moves no byte of the head.
constexpr std::string_view kHiddenLengthName = "x-quorl-length";
// What the head buffer holds from the start, and how much it grows by when a head is longer.
constexpr std::size_t kHeadReadChunk = 1024;
}  // namespace

namespace quorl::relay {

namespace http = boost::beast::http;

HeadReader::HeadReader() : capacity_(kMaxHeadBytes) {
  buffered_.reserve(kHeadReadChunk);
  reset_parser();
}

void HeadReader::reset_parser() {
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(kMaxHeadBytes));
  // The body is read later, by a parser of its own with the relay's body limit; the declared
  // length is the request handler's to judge, not the parser's.
  parser_->eager(false);
  parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
}

HeadReader::State HeadReader::feed(std::string_view bytes) {
  buffered_.append(bytes.substr(0, room()));
  return judge();
}

std::span<char> HeadReader::read_space() {
  // Reads fill what the buffer already holds before it grows.
  const std::size_t spare = buffered_.capacity() - buffered_.size();
  const std::size_t wanted = std::min(room(), spare > 0 ? spare : kHeadReadChunk);
  read_start_ = buffered_.size();
  buffered_.resize(read_start_ + wanted);
  return {buffered_.data() + read_start_, wanted};
}

HeadReader::State HeadReader::commit(std::size_t received) {
  buffered_.resize(read_start_ + std::min(received, buffered_.size() - read_start_));
  return judge();
}

HeadReader::State HeadReader::judge() {
  // An HTTP/2 client opens with a fixed preface; wait until it is clear whether this is one.
  const std::size_t compared = std::min(buffered_.size(), kHttp2Preface.size());
  if (std::string_view(buffered_).substr(0, compared) == kHttp2Preface.substr(0, compared)) {
    if (compared == kHttp2Preface.size())
      return State::http2_preface;
    if (buffered_.size() < kHttp2Preface.size())
      return State::need_more;
  }
  return lengths_pending_ ? parse_with_declared_lengths_hidden() : parse();
}

HeadReader::State HeadReader::parse() {
  boost::system::error_code ec;
  while (!parser_->is_header_done()) {
    const std::string_view unread = std::string_view(buffered_).substr(consumed_);
    if (unread.empty())
      break;
    const std::size_t used = parser_->put(boost::asio::buffer(unread.data(), unread.size()), ec);
    consumed_ += used;
    if (ec == http::error::need_more) {
      ec = {};
      break;
    }
    if (ec == http::error::header_limit)
      return State::too_large;
    if (ec == http::error::bad_content_length && !lengths_hidden_)
      return parse_with_declared_lengths_hidden();
    if (ec)
      return State::bad_request;
    if (used == 0)
      break;
  }
  if (parser_->is_header_done())
    return State::complete;
  return buffered_.size() >= capacity_ ? State::too_large : State::need_more;
}

HeadReader::State HeadReader::parse_with_declared_lengths_hidden() {
  const auto head_end = buffered_.find("\r\n\r\n");
  if (head_end == std::string::npos) {
    // The parser stopped at the length before the head was all here: wait for the rest of it.
    lengths_pending_ = true;
    return buffered_.size() >= capacity_ ? State::too_large : State::need_more;
  }
  lengths_pending_ = false;
  // Same-length renames keep every offset into the buffer valid.
  std::size_t line_start = buffered_.find("\r\n") + 2;
  bool first = true;
  while (line_start < head_end + 2) {
    const std::size_t line_end = buffered_.find("\r\n", line_start);
    const std::string_view line(buffered_.data() + line_start, line_end - line_start);
    const auto colon = line.find(':');
    if (colon != std::string_view::npos &&
        shell::equals_ignoring_ascii_case(line.substr(0, colon), "content-length")) {
      const std::string_view value = line.substr(colon + 1);
      const auto value_start = value.find_first_not_of(" \t");
      const std::string_view trimmed =
          value_start == std::string_view::npos ? std::string_view() : value.substr(value_start, value.find_last_not_of(" \t") + 1 - value_start);
      const bool valid = declared_length({{"content-length", trimmed}}).valid;
      if (first && valid && trimmed.starts_with('+')) {
        // "+5" is a length here; the parser reads it once the sign is a space.
        buffered_[line_start + colon + 1 + value_start] = ' ';
      } else if (!first || !valid) {
        // Only the first value counts; the others, and a first one that is no length, are hidden.
        buffered_.replace(line_start, kHiddenLengthName.size(), kHiddenLengthName);
      }
      first = false;
    }
    line_start = line_end + 2;
  }
  lengths_hidden_ = true;
  reset_parser();
  consumed_ = 0;
  return parse();
}

HeaderLines HeadReader::header_lines() const {
  HeaderLines lines;
  for (const auto& field : parser_->get()) {
    std::string_view name(field.name_string().data(), field.name_string().size());
    if (lengths_hidden_ && name == kHiddenLengthName)
      name = "content-length";
    lines.push_back({name, std::string_view(field.value().data(), field.value().size())});
  }
  return lines;
}

}  // namespace quorl::relay
