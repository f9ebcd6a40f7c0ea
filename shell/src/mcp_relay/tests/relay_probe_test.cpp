// The relay-probe program as outside checks use it: started on a port with a token, it refuses
// what the relay refuses and echoes a valid request's body back.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>

#include "relay_test_support.h"

// Runs the probe as a child process and talks to it in two ways: over loopback HTTP with
// round_trip(), and through a pipe that carries the lines it prints. RunningProbe owns both the
// child and the pipe. The test must read the listening line before it connects; it then sends the
// refused requests, one valid request, and last stops the child to check its exit status.
extern char** environ;

namespace quorl::relay::testing {
namespace {

constexpr const char* kToken =
    "qrl_fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

class RunningProbe {
 public:
  explicit RunningProbe(std::vector<std::string> args) {
    int pipe_ends[2];
    // On failure pid_ stays 0 and output_ stays null, so next_line() answers an empty string and
    // the destructor does nothing.
    if (pipe(pipe_ends) != 0)
      return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    args.insert(args.begin(), RELAY_PROBE_PATH);
    // The pointers refer to the strings in args, so args must not change between here and the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A failed spawn leaves the pid unspecified, so it is set back to 0, which here means no
    // child.
    if (posix_spawn(&pid_, RELAY_PROBE_PATH, &actions, nullptr, argv.data(), environ) != 0)
      pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or fgets() would never see end of file after the
    // child exits.
    close(pipe_ends[1]);
    output_ = fdopen(pipe_ends[0], "r");
  }
  ~RunningProbe() {
    if (pid_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_)
      fclose(output_);
  }

  std::string next_line() {
    char buffer[65536];
    // Blocks until a whole line or end of file arrives. End of file and a blank line both give an
    // empty string.
    if (!output_ || !fgets(buffer, sizeof buffer, output_))
      return {};
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n')
      line.pop_back();
    return line;
  }

  // Sends SIGTERM and answers the exit status.
  int terminate() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    // The child is already reaped, so the destructor must not signal this pid again.
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = 0;
  FILE* output_ = nullptr;
};

TEST(RelayProbe, RefusesWhatTheRelayRefusesAndEchoesAValidRequest) {
  const auto port = free_port();
  RunningProbe probe({"--port", std::to_string(port), "--token", kToken, "--max-body", "64"});
  // Waiting for this line ensures that the probe is listening before the first connection.
  ASSERT_EQ(probe.next_line(), "listening " + std::to_string(port));

  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  const std::string auth = std::string("Authorization: Bearer ") + kToken + "\r\n";
  const std::string body = "Content-Length: 2\r\n\r\n{}";
  struct Case {
    const char* name;
    std::string request;
    unsigned status;
    const char* body;
  };
  const std::vector<Case> cases = {
      {"no token", "POST /mcp HTTP/1.1\r\n" + host + body, 401, R"({"error":"unauthorized"})"},
      {"wrong token",
       "POST /mcp HTTP/1.1\r\n" + host + "Authorization: Bearer qrl_wrong_token\r\n" + body, 401,
       R"({"error":"unauthorized"})"},
      {"origin", "POST /mcp HTTP/1.1\r\n" + host + auth + "Origin: http://127.0.0.1\r\n" + body,
       403, R"({"error":"forbidden origin"})"},
      {"other path", "POST /other HTTP/1.1\r\n" + host + auth + body, 404,
       R"({"error":"not found"})"},
      {"other method", "PUT /mcp HTTP/1.1\r\n" + host + auth + body, 405,
       R"({"error":"method not allowed"})"},
      {"over the length limit",
       "POST /mcp HTTP/1.1\r\n" + host + auth + "Content-Length: 65\r\n\r\n", 413,
       R"({"error":"payload too large"})"},
  };
  for (const auto& c : cases) {
    const auto answer = round_trip(port, c.request);
    EXPECT_EQ(answer.status, c.status) << c.name;
    EXPECT_EQ(answer.body, c.body) << c.name;
  }

  // The body is 11 bytes with its final newline, which must come back too.
  const auto echoed = round_trip(
      port, "POST /mcp HTTP/1.1\r\n" + host + auth + "Content-Length: 11\r\n\r\n{\"ping\":1}\n");
  EXPECT_EQ(echoed.status, 200u);
  EXPECT_EQ(echoed.body, "{\"ping\":1}\n");
  EXPECT_EQ(*echoed.header("content-type"), "application/json");
  // This is the next line after the listening one and has id 1, so the refused requests printed no
  // line and used no id.
  const auto event = nlohmann::json::parse(probe.next_line());
  EXPECT_EQ(event["type"], "request");
  EXPECT_EQ(event["id"], 1);
  EXPECT_EQ(probe.terminate(), 0);
}

}  // namespace
}  // namespace quorl::relay::testing
