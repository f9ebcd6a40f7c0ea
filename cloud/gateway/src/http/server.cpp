#include "http/server.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <atomic>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/write.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <nlohmann/json.hpp>

#include "core/log.h"
#include "http/body_sink.h"
#include "http/connection_registry.h"

namespace quorl::cloud::http {
namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

struct Server::Shared {
  Shared(Handler h, UpgradeHandler u, ServerLimits l)
      : handler(std::move(h)), upgrade(std::move(u)), limits(std::move(l)), registry(limits.max_connections) {}
  Handler handler;
  UpgradeHandler upgrade;
  ServerLimits limits;
  ConnectionRegistry registry;
  // Hands freed memory back to the system off the I/O threads; one pass at a time is enough.
  asio::thread_pool trimmer{1};
  std::atomic<bool> trim_pending{false};

  void return_freed_memory() {
    if (trim_pending.exchange(true)) return;
    asio::post(trimmer, [this] {
      trim_pending = false;
      malloc_trim(0);
    });
  }
};

namespace {

// How long accepting pauses when the process is out of file descriptors: the waiting connection
// stays in the backlog, and retrying at once would only spin.
constexpr auto kAcceptBackoff = std::chrono::milliseconds(100);

Response plain_error(unsigned status, const char* code, const char* message) {
  nlohmann::json body = {{"code", code}, {"message", message}, {"details", nullptr}, {"hint", nullptr}};
  return make_response(status, body.dump());
}

// Most answers fit the socket's send buffer: written at once they cost one system call, where an
// asynchronous write would also cost a trip through the reactor. What does not fit goes on
// asynchronously, so a slow reader never holds up the thread.
asio::awaitable<void> write_response(beast::tcp_stream& stream, Response& response, std::chrono::seconds timeout) {
  beast_http::serializer<false, beast_http::string_body> serializer(response);
  boost::system::error_code error;
  if (!stream.socket().non_blocking()) stream.socket().non_blocking(true, error);
  if (!error) beast_http::write(stream.socket(), serializer, error);
  if (!error) co_return;
  if (error != asio::error::would_block && error != asio::error::try_again) throw boost::system::system_error(error);
  stream.expires_after(timeout);
  co_await beast_http::async_write(stream, serializer, asio::use_awaitable);
}

// How much of a sent file is read and written at a time.
constexpr std::size_t kFileBlock = 1024 * 1024;

// Sends the head, then the file's bytes a block at a time from one buffer, so a download of any
// size costs one block of memory. The head goes out with the first block, as it would with a body
// in memory. A file that ends early (cut while it was sent) ends the connection: the client must
// not take a short body for the whole file.
asio::awaitable<void> write_file_response(beast::tcp_stream& stream, Response& head, const SentFile& file, bool head_only,
                                          std::chrono::seconds timeout) {
  beast_http::response<beast_http::empty_body> header(head.base());
  header.content_length(file.size());
  std::ostringstream header_text;
  header_text << header.base();
  std::string pending_head = header_text.str();
  const auto block = std::make_unique_for_overwrite<char[]>(kFileBlock);
  std::uint64_t sent = 0;
  do {
    std::size_t got = 0;
    if (!head_only && sent < file.size()) {
      const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kFileBlock, file.size() - sent));
      const ssize_t read = ::pread(file.descriptor(), block.get(), wanted, static_cast<off_t>(sent));
      if (read < 0 && errno == EINTR) continue;
      if (read <= 0) throw std::runtime_error("the sent file could not be read to its end");
      got = static_cast<std::size_t>(read);
    }
    const std::array<asio::const_buffer, 2> buffers{asio::buffer(pending_head), asio::buffer(block.get(), got)};
    stream.expires_after(timeout);
    co_await asio::async_write(stream, buffers, asio::use_awaitable);
    pending_head.clear();
    sent += got;
  } while (!head_only && sent < file.size());
}

// A reply's answer: its response, and the file sent as its body if it has one.
struct Settled {
  Response response;
  std::shared_ptr<const SentFile> file;
};

// A reply's answer, awaited when it needs the database. Nothing thrown leaves here.
asio::awaitable<Settled> settle(std::function<Reply()> make_reply, const Request& request, const ServerLimits& limits) {
  std::optional<Response> response;
  std::shared_ptr<const SentFile> file;
  try {
    Reply reply = make_reply();
    file = reply.file();
    if (reply.is_ready()) response = std::move(reply.ready());
    else response = co_await reply.wait();
  } catch (const std::exception& error) {
    log_line("gateway: request failed: " + std::string(error.what()));
  }
  if (response && !has_safe_headers(*response)) {
    // A header value with CR or LF would let the request's author add headers of their own.
    log_line("gateway: refused to send a header with control characters");
    response.reset();
  }
  if (!response) {
    response = plain_error(500, "PGRST000", "internal error");
    limits.finish_own_answer(request, *response);
    file.reset();
  }
  co_return Settled{std::move(*response), std::move(file)};
}

// Writes a settled answer to the request, keeping the connection open when both sides may.
// Returns whether the connection must close after it.
asio::awaitable<bool> write_answer(beast::tcp_stream& stream, const Request& request, Settled answer,
                                   const ServerLimits& limits) {
  Response& response = answer.response;
  response.version(request.version());
  response.keep_alive(request.keep_alive());
  const bool head_only = request.method() == beast_http::verb::head;
  if (answer.file) {
    co_await write_file_response(stream, response, *answer.file, head_only, limits.request_timeout);
    co_return !response.keep_alive();
  }
  if (head_only) response.body().clear();
  response.prepare_payload();
  const bool close = response.need_eof();
  co_await write_response(stream, response, limits.request_timeout);
  co_return close;
}

// The request's header without its body, for answers given before the body was read.
template <class Parser>
Request header_only(const Parser& parser) {
  Request request;
  request.base() = parser.get().base();
  return request;
}

// What a refused client may still send before the connection closes: closing while its body
// keeps arriving would reset the connection, and the reset would take the answer with it. What is
// drained is read into one small buffer and dropped, so it costs time on the socket, not memory;
// a client that stops sending, or trickles, is cut off all the same.
constexpr std::uint64_t kDrainLimit = 4 * 1024 * 1024;
constexpr auto kDrainIdleTime = std::chrono::seconds(2);
constexpr auto kDrainTotalTime = std::chrono::seconds(30);

// Answers a request whose body stays unread, then closes the connection once up to drain_limit
// bytes of that body were dropped.
asio::awaitable<void> answer_unread(beast::tcp_stream& stream, Response response, const ServerLimits& limits,
                                    std::uint64_t drain_limit = kDrainLimit) {
  response.keep_alive(false);
  response.prepare_payload();
  co_await write_response(stream, response, limits.request_timeout);
  boost::system::error_code error;
  stream.socket().shutdown(tcp::socket::shutdown_send, error);
  const auto give_up = std::chrono::steady_clock::now() + kDrainTotalTime;
  std::array<char, 64 * 1024> discard;
  for (std::uint64_t drained = 0; !error && drained < drain_limit;) {
    stream.expires_at(std::min(std::chrono::steady_clock::now() + kDrainIdleTime, give_up));
    drained += co_await stream.async_read_some(asio::buffer(discard), asio::redirect_error(asio::use_awaitable, error));
  }
}

// A body refused from its head is drained as far as it could have been accepted, so that an
// ordinary client sending it hears the answer instead of a reset.
template <class Parser>
std::uint64_t drain_limit_for(const Parser& head, const ServerLimits& limits) {
  const auto target = head.get().target();
  const std::uint64_t accepted = limits.body_limit(std::string_view(target.data(), target.size()));
  const std::uint64_t announced = head.content_length().value_or(0);
  return std::max(kDrainLimit, std::min(announced, accepted));
}

asio::awaitable<void> refuse_too_large(beast::tcp_stream& stream, const Request& header, const ServerLimits& limits) {
  Response too_large = plain_error(413, "PGRST413", "request body too large");
  limits.finish_own_answer(header, too_large);
  co_await answer_unread(stream, std::move(too_large), limits);
}

// A head over the limit: the client hears why instead of a closed connection.
asio::awaitable<void> refuse_large_head(beast::tcp_stream& stream, const ServerLimits& limits) {
  Response too_large = plain_error(431, "PGRST431", "request header fields too large");
  limits.finish_own_answer(Request{}, too_large);
  co_await answer_unread(stream, std::move(too_large), limits);
}

enum class StreamOutcome { complete, refused_by_sink, too_large, broken };

// Reads a request's body a block at a time into the sink, never holding more than one block.
asio::awaitable<StreamOutcome> stream_body_into(beast::tcp_stream& stream, beast::flat_buffer& buffer,
                                               beast_http::request_parser<beast_http::empty_body>& head,
                                               std::uint64_t body_limit, BodySink& sink, const ServerLimits& limits) {
  beast_http::request_parser<beast_http::buffer_body> parser(std::move(head));
  parser.body_limit(body_limit);
  const auto block = std::make_unique_for_overwrite<char[]>(kFileBlock);
  stream.expires_after(limits.request_timeout);
  while (!parser.is_done()) {
    parser.get().body().data = block.get();
    parser.get().body().size = kFileBlock;
    boost::system::error_code error;
    co_await beast_http::async_read_some(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
    if (error == beast_http::error::need_buffer) error = {};
    if (error == beast_http::error::body_limit) co_return StreamOutcome::too_large;
    if (error) co_return StreamOutcome::broken;
    const std::size_t got = kFileBlock - parser.get().body().size;
    if (got > 0 && !sink.write(std::string_view(block.get(), got))) co_return StreamOutcome::refused_by_sink;
  }
  co_return StreamOutcome::complete;
}

// Hands freed memory back once a large request's buffers are gone: declared before them, it
// runs after they were destroyed.
struct ReturnMemoryAfter {
  Server::Shared& shared;
  bool large = false;
  ~ReturnMemoryAfter() {
    if (large) shared.return_freed_memory();
  }
};

asio::awaitable<void> serve_connection(tcp::socket socket, std::shared_ptr<Server::Shared> shared,
                                       std::shared_ptr<ConnectionRegistry::Entry> entry) {
  const ServerLimits& limits = shared->limits;
  boost::system::error_code ignored;
  const Client client{socket.remote_endpoint(ignored).address().to_string(ignored)};
  auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
  // Eviction closes the socket on its own thread; the pending read then ends this coroutine.
  entry->on_close([weak = std::weak_ptr<beast::tcp_stream>(stream), executor = stream->get_executor()] {
    asio::post(executor, [weak] {
      if (auto s = weak.lock()) {
        boost::system::error_code closed;
        s->socket().close(closed);
      }
    });
  });
  beast::flat_buffer buffer;
  // Reads fill the buffer's spare room: without room to spare a large body arrives 512 bytes a read.
  buffer.reserve(64 * 1024);
  try {
    for (;;) {
      entry->waiting();
      beast_http::request_parser<beast_http::empty_body> head;
      head.header_limit(limits.header_limit);
      // Decided below, per route. (Not boost::none: Beast 1.74 compares a length against an empty
      // limit as larger.)
      head.body_limit(std::numeric_limits<std::uint64_t>::max());
      stream->expires_after(limits.idle_timeout);
      boost::system::error_code head_error;
      co_await beast_http::async_read_header(*stream, buffer, head, asio::redirect_error(asio::use_awaitable, head_error));
      if (head_error == beast_http::error::header_limit) {
        co_await refuse_large_head(*stream, limits);
        break;
      }
      if (head_error) break;

      if (limits.answer_before_body) {
        const Request header = header_only(head);
        std::optional<Reply> early;
        try {
          early = limits.answer_before_body(header, client);
        } catch (const std::exception& error) {
          log_line("gateway: checking a request head failed: " + std::string(error.what()));
          early = Reply(plain_error(500, "PGRST000", "internal error"));
        }
        if (early) {
          Response response = (co_await settle([&] { return std::move(*early); }, header, limits)).response;
          if (header.method() == beast_http::verb::head) response.body().clear();
          co_await answer_unread(*stream, std::move(response), limits, drain_limit_for(head, limits));
          break;
        }
      }

      const auto target = head.get().target();
      const std::uint64_t body_limit = limits.body_limit(std::string_view(target.data(), target.size()));
      if (head.content_length() && *head.content_length() > body_limit) {
        // Refused from the announced length, before any of the body is read.
        const Request header = header_only(head);
        co_await refuse_too_large(*stream, header, limits);
        break;
      }
      if (beast::iequals(head.get()[beast_http::field::expect], "100-continue")) {
        // The client holds its body back until told it is welcome.
        co_await asio::async_write(stream->socket(), asio::buffer(std::string_view("HTTP/1.1 100 Continue\r\n\r\n")),
                                   asio::use_awaitable);
      }
      if (limits.stream_body) {
        const Request header = header_only(head);
        std::unique_ptr<BodySink> sink;
        bool sink_failed = false;
        try {
          sink = limits.stream_body(header, client);
        } catch (const std::exception& error) {
          log_line("gateway: opening a request's body stream failed: " + std::string(error.what()));
          sink_failed = true;
        }
        if (sink_failed) {
          Response failed = plain_error(500, "PGRST000", "internal error");
          limits.finish_own_answer(header, failed);
          co_await answer_unread(*stream, std::move(failed), limits);
          break;
        }
        if (sink) {
          const std::uint64_t drain_limit = drain_limit_for(head, limits);
          const auto outcome = co_await stream_body_into(*stream, buffer, head, body_limit, *sink, limits);
          if (outcome == StreamOutcome::broken) break;
          if (outcome == StreamOutcome::too_large) {
            co_await refuse_too_large(*stream, header, limits);
            break;
          }
          entry->working();
          stream->expires_never();
          const bool complete = outcome == StreamOutcome::complete;
          Settled answer = co_await settle([&] { return sink->finish(complete); }, header, limits);
          sink.reset();
          if (!complete) {
            // The rest of the body is still on its way: answer, then drain and close.
            co_await answer_unread(*stream, std::move(answer.response), limits, drain_limit);
            break;
          }
          if (co_await write_answer(*stream, header, std::move(answer), limits)) break;
          continue;
        }
      }
      beast_http::request_parser<beast_http::string_body> parser(std::move(head));
      parser.body_limit(body_limit);  // a body without a length is counted as it arrives
      stream->expires_after(limits.request_timeout);
      boost::system::error_code read_error;
      if (!parser.is_done()) {
        co_await beast_http::async_read(*stream, buffer, parser, asio::redirect_error(asio::use_awaitable, read_error));
      }
      if (read_error == beast_http::error::body_limit) {
        const Request header = header_only(parser);
        co_await refuse_too_large(*stream, header, limits);
        break;
      }
      if (read_error) break;
      ReturnMemoryAfter return_memory{*shared};
      Request request = parser.release();
      return_memory.large = request.body().size() >= limits.large_body;
      entry->working();

      if (beast::websocket::is_upgrade(request) && shared->upgrade) {
        stream->expires_never();
        shared->upgrade(stream->release_socket(), std::move(request), std::move(entry));
        co_return;
      }
      stream->expires_never();
      Settled answer = co_await settle([&] { return shared->handler(request, client); }, request, limits);
      if (co_await write_answer(*stream, request, std::move(answer), limits)) break;
    }
  } catch (const std::exception&) {
    // The peer went away, timed out, was evicted or sent something that is not HTTP.
  }
  stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
}

bool out_of_descriptors(const boost::system::error_code& error) {
  return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
         error == asio::error::no_memory || error.value() == ENFILE;
}

}  // namespace

Server::Server(std::vector<std::unique_ptr<asio::io_context>>& contexts, std::uint16_t port, Handler handler,
               UpgradeHandler upgrade, ServerLimits limits)
    : contexts_(contexts),
      acceptor_(*contexts.front()),
      shared_(std::make_shared<Shared>(std::move(handler), std::move(upgrade), std::move(limits))) {
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(asio::socket_base::max_listen_connections);
}

Server::Server(std::vector<std::unique_ptr<asio::io_context>>& contexts, std::uint16_t port, PlainHandler handler,
               UpgradeHandler upgrade, ServerLimits limits)
    : Server(
          contexts, port, [plain = std::move(handler)](const Request& request, const Client&) { return plain(request); },
          std::move(upgrade), std::move(limits)) {}

Server::~Server() = default;

std::uint16_t Server::port() const { return acceptor_.local_endpoint().port(); }

std::size_t Server::connections() const { return shared_->registry.size(); }

void Server::start() {
  asio::co_spawn(
      acceptor_.get_executor(),
      [this]() -> asio::awaitable<void> {
        asio::steady_timer backoff(acceptor_.get_executor());
        while (acceptor_.is_open()) {
          auto& context = *contexts_[next_context_++ % contexts_.size()];
          boost::system::error_code error;
          tcp::socket socket = co_await acceptor_.async_accept(context, asio::redirect_error(asio::use_awaitable, error));
          if (error) {
            if (!acceptor_.is_open()) break;
            if (out_of_descriptors(error)) {
              shared_->registry.evict_longest_waiting();
              backoff.expires_after(kAcceptBackoff);
              co_await backoff.async_wait(asio::redirect_error(asio::use_awaitable, error));
            }
            continue;
          }
          // Counted at once, before its coroutine runs, so that a burst of connections meets the cap.
          auto entry = shared_->registry.enter();
          if (!entry) {
            // Every connection is busy with a request: this one waits for nothing but a refusal.
            socket.close(error);
            continue;
          }
          socket.set_option(tcp::no_delay(true), error);
          auto executor = socket.get_executor();
          asio::co_spawn(executor, serve_connection(std::move(socket), shared_, std::move(entry)), asio::detached);
        }
      },
      asio::detached);
}

void Server::stop() {
  boost::system::error_code ignored;
  acceptor_.close(ignored);
}

}  // namespace quorl::cloud::http
