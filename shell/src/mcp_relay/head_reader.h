// Reads the head of one HTTP/1.1 request from the bytes as they arrive, and decides what the
// connection does with it: serve it, answer 400 or 431, or close on an HTTP/2 preface.
#pragma once

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "request_checks.h"

namespace quorl::relay {

using HeadParser = boost::beast::http::request_parser<boost::beast::http::empty_body>;

class HeadReader {
 public:
  enum class State {
    need_more,      // the head is not complete yet
    complete,       // parsed; the body (if any) follows in leftover() and on the socket
    bad_request,    // malformed: answer 400 and close
    too_large,      // the head does not fit the buffer: answer 431 and close
    http2_preface,  // a client speaking HTTP/2 directly: close without an answer
  };

  HeadReader();

  // Room for the next read: the head buffer never holds more than its limit.
  std::size_t room() const { return capacity_ - buffered_.size(); }

  // Takes the next bytes received; call only while need_more.
  State feed(std::string_view bytes);

  // The same without a copy: the socket reads straight into the head buffer. `read_space` gives
  // room for the next read (never empty while need_more), `commit` takes the `received` bytes of it.
  std::span<char> read_space();
  State commit(std::size_t received);

  // After complete: the parser, ready to read the body, and the bytes received past the head.
  HeadParser& parser() { return *parser_; }
  std::string_view leftover() const { return std::string_view(buffered_).substr(consumed_); }

  // The head's header lines, valid while this reader lives.
  HeaderLines header_lines() const;

 private:
  State parse();
  // Decides on the bytes buffered so far.
  State judge();
  // The HTTP parser refuses a Content-Length it cannot read, but judging the declared length is
  // the request handler's (after the host, origin, token, path and method checks): the head is
  // parsed again with such lines hidden from the parser and shown to the handler as they came.
  State parse_with_declared_lengths_hidden();

  std::size_t capacity_;
  std::string buffered_;
  std::size_t consumed_ = 0;
  std::size_t read_start_ = 0;
  void reset_parser();

  std::optional<HeadParser> parser_;
  bool lengths_hidden_ = false;
  bool lengths_pending_ = false;
};

}  // namespace quorl::relay
