// Helpers for tests that drive a real relay over loopback sockets.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lib/relay_port.h"

namespace quorl::relay::testing {

// A page channel that records every message and can be told to refuse them.
class RecordingChannel : public shell::PageChannel {
 public:
  bool send(const std::string& json_message) override;
  void close() override;

  void refuse_messages(bool refuse);
  std::vector<nlohmann::json> messages() const;
  // The messages as sent, to check their exact text.
  std::vector<std::string> texts() const;
  // Waits until a message satisfying `match` has arrived; the first such message.
  std::optional<nlohmann::json> wait_for(
      const std::function<bool(const nlohmann::json&)>& match,
      std::chrono::milliseconds timeout = std::chrono::seconds(10));
  std::optional<nlohmann::json> wait_for_request(
      std::chrono::milliseconds timeout = std::chrono::seconds(10));
  std::optional<nlohmann::json> wait_for_cancel(
      std::uint64_t id, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool closed() const;

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<nlohmann::json> messages_;
  std::vector<std::string> texts_;
  bool refuse_ = false;
  bool closed_ = false;
};

// The runtime on two threads, as the host runs it.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  boost::asio::io_context& io() { return io_; }

 private:
  boost::asio::io_context io_;
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
  std::vector<std::thread> threads_;
};

// Runs one relay command and waits for its outcome.
shell::CommandOutcome call(const std::function<void(shell::CommandCompletion)>& command);

// A port that nothing listens on right now (taken from the system, then released).
std::uint16_t free_port();

nlohmann::json limits_json(std::uint64_t max_body, std::uint64_t max_response,
                           std::uint64_t timeout_ms, std::uint64_t max_inflight);

// The SHA-256 hex digest of a token, as the front end sends it.
std::string digest_hex(const std::string& token);

struct HttpAnswer {
  bool answered = false;  // false: the connection closed without any bytes
  unsigned status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased
  std::string body;
  std::string raw;

  const std::string* header(const std::string& lower_name) const;
};

// Sends raw bytes on a new loopback connection, then reads until the relay closes it.
HttpAnswer round_trip(std::uint16_t port, const std::string& request,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20));
HttpAnswer parse_answer(const std::string& raw);

// A request for the endpoint with the usual head; `extra` lines end with CRLF.
std::string post_request(std::uint16_t port, const std::string& token, const std::string& body,
                         const std::string& extra = "");

}  // namespace quorl::relay::testing
