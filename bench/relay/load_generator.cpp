// Load for the relay benchmark: C agents on loopback, each sending one request per connection
// as fast as answers come, for a fixed time. Prints throughput and latency percentiles.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int port = 0;
  std::string token;
  int connections = 16;
  double seconds = 3;
};

// One request on a fresh connection; true when the answer is 200 with the body echoed back.
bool one_request(const sockaddr_in& address, const std::string& request, const std::string& body) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0)
    return false;
  // A failed connect skips both loops but still reaches close, so the descriptor is not leaked.
  bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  for (std::size_t sent = 0; ok && sent < request.size();) {
    // send may take only part of the request, so the loop goes on from the offset reached.
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the process.
    const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    ok = n > 0;
    sent += ok ? static_cast<std::size_t>(n) : 0;
  }
  std::string answer;
  char chunk[4096];
  // Reads until the server closes its side; Content-Length is not looked at, so a server that kept
  // the connection open would hold the agent here.
  for (ssize_t n; ok && (n = recv(fd, chunk, sizeof chunk, 0)) > 0;)
    answer.append(chunk, static_cast<std::size_t>(n));
  close(fd);
  // Requiring the blank line that ends the headers right before the body means the body must match
  // whole, not just at its tail.
  return ok && answer.starts_with("HTTP/1.1 200") && answer.ends_with("\r\n\r\n" + body);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Arguments are taken in pairs of name and value. An unknown name is skipped with its value, and
  // a last name without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--port")
      options.port = std::atoi(argv[i + 1]);
    if (name == "--token")
      options.token = argv[i + 1];
    if (name == "--connections")
      options.connections = std::atoi(argv[i + 1]);
    if (name == "--seconds")
      options.seconds = std::atof(argv[i + 1]);
  }
  // Catches a missing port and also one that is not a number, since atoi gives 0 for it.
  if (options.port <= 0) {
    std::fprintf(stderr,
                 "usage: relay-load --port PORT [--token TOKEN] [--connections N] [--seconds S]\n");
    return 2;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(options.port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

  const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"tools/list","params":{}})";
  std::string request =
      "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(options.port) + "\r\n";
  if (!options.token.empty())
    request += "Authorization: Bearer " + options.token + "\r\n";
  request += "Content-Type: application/json\r\nAccept: application/json\r\nContent-Length: " +
             std::to_string(body.size()) + "\r\n\r\n" + body;

  // Converts fractional seconds to whole clock ticks, so a value such as 0.5 works.
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options.seconds));
  std::atomic<long> errors{0};
  // One list per agent, all created before the threads start: each agent appends only to its own,
  // so no lock is needed, and the lists are merged after the joins.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(options.connections));
  std::vector<std::thread> agents;
  const auto started = Clock::now();
  for (int agent = 0; agent < options.connections; ++agent) {
    agents.emplace_back([&, agent] {
      auto& mine = latencies[static_cast<std::size_t>(agent)];
      // The deadline is checked only between requests, so the last one may end after it. That is
      // why the rate divides by the time measured after the joins and not by the requested
      // seconds.
      while (Clock::now() < deadline) {
        const auto begin = Clock::now();
        if (one_request(address, request, body)) {
          mine.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        } else {
          // Failures leave no latency, so the request count, the rate and the percentiles cover
          // successful requests only.
          ++errors;
        }
      }
    });
  }
  for (auto& agent : agents)
    agent.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
  std::vector<double> all;
  for (const auto& mine : latencies)
    all.insert(all.end(), mine.begin(), mine.end());
  std::sort(all.begin(), all.end());
  // Picks the sample at index p times the count, rounded down: with 250 samples, 0.99 gives 247.5
  // and so index 247. The min keeps the index inside the list, and an empty list gives 0.
  auto percentile = [&](double p) {
    return all.empty() ? 0.0
                       : all[std::min(all.size() - 1, static_cast<std::size_t>(p * all.size()))];
  };
  std::printf("requests=%zu errors=%ld rps=%.0f p50_us=%.0f p99_us=%.0f\n", all.size(),
              errors.load(), static_cast<double>(all.size()) / elapsed, percentile(0.50),
              percentile(0.99));
  return 0;
}
