// relay-probe: starts the agent relay from the command line for tests, benchmarks and manual
// checks. It plays the front end: prints every relay event as one JSON line and answers each
// forwarded request, after an optional delay, with status 200 and the request's own body.
#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <charconv>
#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "relay_port_factory.h"
#include "token_digests.h"

namespace {

namespace asio = boost::asio;
using quorl::shell::CommandOutcome;

struct ProbeOptions {
  unsigned long port = 0;
  std::vector<std::string> tokens;
  // The front end's own relay limits.
  std::uint64_t max_body = 524'288;
  std::uint64_t max_response = 2'097'152;
  std::uint64_t timeout_ms = 100'000;
  std::uint64_t max_inflight = 8;
  std::uint64_t reply_delay_ms = 0;
};

constexpr const char* kUsage =
    "usage: relay-probe --port PORT --token TOKEN [--token TOKEN ...] [--max-body BYTES]\n"
    "                   [--max-response BYTES] [--timeout-ms MS] [--max-inflight N] "
    "[--reply-delay-ms MS]\n";

// Accepts a whole decimal number and nothing else. from_chars skips no leading space and takes no
// sign here, and the end check refuses trailing text, so "80x", "-1" and an empty text give
// nullopt, as does a value beyond 64 bits.
std::optional<std::uint64_t> parse_number(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// Reads the arguments as pairs of name and value. A repeated option overwrites its earlier value,
// except --token, which collects them.
std::optional<ProbeOptions> parse_options(int argc, char** argv) {
  ProbeOptions options;
  bool has_port = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc)
      return std::nullopt;
    const std::string value = argv[++i];
    if (name == "--token") {
      options.tokens.push_back(value);
      continue;
    }
    const auto number = parse_number(value);
    if (!number)
      return std::nullopt;
    // A port such as 70000 fails this test, matches no later name and ends in the last branch as a
    // usage error. Ports below 1024 pass here and are refused by the relay's start().
    if (name == "--port" && *number <= 65535) {
      options.port = *number;
      has_port = true;
    } else if (name == "--max-body") {
      options.max_body = *number;
    } else if (name == "--max-response") {
      options.max_response = *number;
    } else if (name == "--timeout-ms") {
      options.timeout_ms = *number;
    } else if (name == "--max-inflight") {
      options.max_inflight = *number;
    } else if (name == "--reply-delay-ms") {
      options.reply_delay_ms = *number;
    } else {
      return std::nullopt;
    }
  }
  // The flag is needed because 0 is both the default port and a value that can be given.
  if (!has_port || options.tokens.empty())
    return std::nullopt;
  return options;
}

// Serialises the lines of all threads onto stdout. A reader on a pipe or terminal gets each line
// at once; a file gets them in blocks, so that writing the log costs the relay's threads little.
class LinePrinter {
 public:
  LinePrinter() {
    struct stat target {};
    // A failed fstat counts as "not a regular file", so the lines are then flushed one by one.
    flush_each_line_ = fstat(STDOUT_FILENO, &target) != 0 || !S_ISREG(target.st_mode);
  }

  // The lock spans the text, the newline and the flush, so lines from two threads cannot mix.
  // `flush` forces the line out even when stdout is a file.
  void print(const std::string& line, bool flush = false) {
    std::lock_guard guard(lock_);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    if (flush || flush_each_line_)
      std::fflush(stdout);
  }

 private:
  std::mutex lock_;
  bool flush_each_line_ = true;
};

// The front end's side of the channel: every event printed, every request echoed back.
class EchoingPage : public quorl::shell::PageChannel {
 public:
  EchoingPage(asio::io_context& runtime, LinePrinter& printer, std::uint64_t delay_ms)
      : runtime_(runtime), printer_(printer), delay_(delay_ms) {}

  // Must be called before the relay is started: answer() uses the pointer without a check. The
  // page does not own the relay.
  void attach(quorl::shell::RelayPort* relay) { relay_ = relay; }

  // Runs on the thread that sends the event. Events other than requests, such as cancellations,
  // are only printed; a delayed reply is still sent after its request was cancelled.
  bool send(const std::string& json_message) override {
    printer_.print(json_message);
    const auto event = nlohmann::json::parse(json_message);
    if (event["type"] != "request")
      return true;
    nlohmann::json reply = {
        {"id", event["id"]},
        {"status", 200},
        {"headers",
         nlohmann::json::array({nlohmann::json::array({"content-type", "application/json"})})},
        {"body", event["body"]}};
    // Without a delay, the relay's respond() is called from inside this send().
    if (delay_.count() == 0) {
      answer(reply);
      return true;
    }
    auto timer = std::make_shared<asio::steady_timer>(runtime_, delay_);
    // The handler holds the timer itself, which would otherwise be destroyed at the end of this
    // function and cancel its wait. The plain `this` stays valid because main() keeps the page
    // until the threads running the handlers are joined.
    timer->async_wait(
        [this, timer, reply = std::move(reply)](boost::system::error_code) { answer(reply); });
    return true;
  }

  void close() override {}

 private:
  void answer(const nlohmann::json& reply) {
    relay_->respond(reply, [](const CommandOutcome& outcome) {
      // A reply after the time-out is refused; that is worth seeing, not fatal.
      if (!outcome.ok)
        std::cerr << "relay-probe: reply refused: " << outcome.rejection << "\n";
    });
  }

  asio::io_context& runtime_;
  LinePrinter& printer_;
  std::chrono::milliseconds delay_;
  quorl::shell::RelayPort* relay_ = nullptr;
};

}  // namespace

// Exits with 2 for bad usage, 1 when the start or the tokens are refused, and 0 after a signal has
// ended the run.
int main(int argc, char** argv) {
  const auto options = parse_options(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  asio::io_context runtime;
  // Keeps run() from returning while there is nothing to do, as is the case when the threads
  // start.
  auto work = asio::make_work_guard(runtime);
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i)
    threads.emplace_back([&runtime] { runtime.run(); });

  LinePrinter printer;
  auto relay = quorl::relay::make_relay_port(runtime);
  auto page = std::make_shared<EchoingPage>(runtime, printer, options->reply_delay_ms);
  page->attach(relay.get());

  // Makes a blocking call out of a command with a completion: the completion fulfils the promise
  // and this thread waits for it. That works because the main thread is not one of those that
  // drive the runtime. The completion must be called, or the wait never ends.
  auto call = [](auto&& command) {
    std::promise<CommandOutcome> promise;
    auto future = promise.get_future();
    command([&promise](CommandOutcome outcome) { promise.set_value(std::move(outcome)); });
    return future.get();
  };
  // Passed on as given. The relay lowers what is above its caps, so --max-inflight 20 acts as 16,
  // and refuses a zero.
  const nlohmann::json limits = {{"maxBodyBytes", options->max_body},
                                 {"maxResponseBytes", options->max_response},
                                 {"requestTimeoutMs", options->timeout_ms},
                                 {"maxInflight", options->max_inflight}};
  auto started = call([&](auto done) {
    relay->start({{"port", options->port}, {"limits", limits}}, page, done);
  });
  int status = 0;
  if (!started.ok) {
    std::cerr << "relay-probe: start failed: " << started.rejection << "\n";
    status = 1;
  } else {
    std::vector<std::string> digests;
    for (const auto& token : options->tokens) {
      digests.push_back(quorl::relay::digest_to_hex(quorl::relay::sha256(token)));
    }
    // Has to follow the start, since a relay that is not running refuses tokens. It is given their
    // SHA-256 digests in hex, not the tokens.
    auto tokens_set = call([&](auto done) { relay->set_tokens({{"digests", digests}}, done); });
    if (!tokens_set.ok) {
      std::cerr << "relay-probe: tokens refused: " << tokens_set.rejection << "\n";
      status = 1;
    } else {
      // Printed once the tokens are in place, so whoever waits for this line can send requests
      // with them at once.
      printer.print("listening " + started.value.dump(), true);
      std::promise<void> stop_requested;
      asio::signal_set signals(runtime, SIGINT, SIGTERM);
      // Asio calls this as an ordinary handler on a runtime thread, so it may fulfil the promise
      // the main thread waits for.
      signals.async_wait([&](boost::system::error_code, int) { stop_requested.set_value(); });
      stop_requested.get_future().wait();
    }
    // Also reached when the tokens were refused, as the relay is running by then. It must come
    // before the runtime stops, because the stop command runs on it.
    call([&](auto done) { relay->stop(done); });
  }
  work.reset();
  // Makes run() return even while delayed replies are pending, so the joins do not wait for their
  // timers.
  runtime.stop();
  for (auto& thread : threads)
    thread.join();
  return status;
}
