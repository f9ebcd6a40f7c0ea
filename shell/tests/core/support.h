// Helpers shared by the core's tests: calls, answers that arrive on any thread, test doubles.
#pragma once

#include <array>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/invocation.h"

namespace quorl::shell::testing {

inline Invocation json_call(std::string command, nlohmann::json args = nlohmann::json::object()) {
  Invocation call;
  call.command = std::move(command);
  call.window_label = "main";
  call.from_embedded_assets = true;
  call.body = std::move(args);
  return call;
}

// Starts from json_call so that the window label and origin are the same, then replaces the JSON
// body with bytes.
inline Invocation raw_call(std::string command, Bytes body,
                           std::map<std::string, std::string> headers = {}) {
  Invocation call = json_call(std::move(command));
  call.body = std::move(body);
  call.headers = std::move(headers);
  return call;
}

// Collects the one answer of a call, whichever thread gives it.
class AnswerSlot {
 public:
  // The completion shares the promise, so it can still be called after the slot is gone. A second
  // answer makes set_value throw, since a promise takes one value.
  Completion completion() {
    return [promise = promise_](Answer answer) { promise->set_value(std::move(answer)); };
  }
  // Works once per slot, as a promise hands out its future a single time. The ten-second limit
  // turns a call that is never answered into a test failure instead of a hang.
  Answer wait() {
    auto future = promise_->get_future();
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
      throw std::runtime_error("the call was never answered");
    return future.get();
  }

 private:
  std::shared_ptr<std::promise<Answer>> promise_ = std::make_shared<std::promise<Answer>>();
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X characters in place with the name it chose, so it needs a
    // writable string, and the path is taken from that string afterwards.
    auto pattern = (std::filesystem::temp_directory_path() / "quorl-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  // A copy would remove the same folder a second time, or while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An answer that is no rejection gives a marker text, so a comparison with the expected rejection
// fails with a readable message.
inline std::string rejection_of(const Answer& answer) {
  return answer.kind == Answer::Kind::rejection ? answer.rejection : "<answered, not rejected>";
}

class RecordingChannel final : public PageChannel {
 public:
  bool send(const std::string& message) override {
    messages.push_back(message);
    return true;
  }
  void close() override { closed = true; }
  std::vector<std::string> messages;
  bool closed = false;
};

}  // namespace quorl::shell::testing

#include <brotli/encode.h>

#include "core/app_context.h"

namespace quorl::shell::testing {

inline const std::array<std::uint8_t, kWindowIconBytes> kTestWindowIcon{};

inline const BuildSettings kTestSettings{
    "app.quorl.test", "https://quorl.example/*", "mailto:privacy@quorl.example",
    "https://releases.quorl.example/latest.json",
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgOUIwQkU5RTdEOEI1MTE5RApSV1NkRWJYWTUra0xtNHNZcXJkYUwxeFk2b1NRUFptVDZmajF2VVFLd2E2Z29EMlUxZ2VJcXJLRwo=",
    "1.2.4", kTestWindowIcon};

// An asset table holding only a tiny page.
struct PageOnlyAssets {
  Bytes compressed;
  // The entries point into the compressed bytes, so that buffer must not be resized or replaced
  // once an entry exists.
  std::vector<AssetEntry> entries;
};

inline std::shared_ptr<PageOnlyAssets> page_only_assets() {
  auto assets = std::make_shared<PageOnlyAssets>();
  const std::string page = "<p>page</p>";
  assets->compressed.resize(BrotliEncoderMaxCompressedSize(page.size()) + 16);
  // Goes in as the room available and comes back as the number of bytes written.
  std::size_t size = assets->compressed.size();
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, page.size(),
                        reinterpret_cast<const std::uint8_t*>(page.data()), &size,
                        assets->compressed.data());
  // Cut to the written length before the entry below takes the buffer's address and size.
  assets->compressed.resize(size);
  assets->entries.push_back({"/index.html", assets->compressed.data(), size});
  return assets;
}

}  // namespace quorl::shell::testing
