/*
 * Downloads one URL with a blocking libsoup GET and hands the body to the caller piece by piece.
 * The returned string is the outcome: empty once the body was read to its end, otherwise the
 * reason it was not. `started` runs once, after a 200 status and before the first `chunk`.
 */
#include "platform/gtk/http_fetch.h"

#include <libsoup/soup.h>

#include <vector>

#include "platform/gtk/gobject_ptr.h"

namespace quorl::shell::gtk {
namespace {

// Bounds a single wait on the socket, not the whole download, which may take longer while data
// keeps coming.
constexpr guint kTimeoutSeconds = 30;

// Copies the message before the clear, because the error owns that text.
std::string take_error(GError*& error, const char* fallback) {
  std::string text = error != nullptr ? error->message : fallback;
  g_clear_error(&error);
  return text;
}

}  // namespace

std::string fetch_with_soup(const std::string& url, const std::function<void(std::optional<std::uint64_t>)>& started,
                            const std::function<bool(std::span<const std::uint8_t>)>& chunk) {
  // A context of this thread's own, so that nothing of the download runs on the window's loop.
  GMainContext* context = g_main_context_new();
  // Pushed before the session exists, because a libsoup session keeps to the context that is the
  // thread's default at its creation. Session, message and stream end with the block below, before
  // the pop.
  g_main_context_push_thread_default(context);
  std::string failure;
  {
    auto session = adopt(soup_session_new_with_options("timeout", kTimeoutSeconds, "user-agent", "Quorl updater", nullptr));
    SoupMessage* raw_message = soup_message_new("GET", url.c_str());
    if (raw_message == nullptr) {
      failure = "the update address is not a valid URL: " + url;
    } else {
      auto message = adopt(raw_message);
      GError* error = nullptr;
      GInputStream* raw_stream = soup_session_send(session.get(), message.get(), nullptr, &error);
      if (raw_stream == nullptr) {
        failure = "error sending request for " + url + ": " + take_error(error, "unknown network error");
      } else {
        auto stream = adopt(raw_stream);
        const guint status = soup_message_get_status(message.get());
        // Sending succeeds for a 404 too, so the status needs its own test.
        if (status != SOUP_STATUS_OK) {
          const char* reason = soup_message_get_reason_phrase(message.get());
          failure = "the update server answered " + std::to_string(status) + " " + (reason ? reason : "") + " for " + url;
        } else {
          SoupMessageHeaders* headers = soup_message_get_response_headers(message.get());
          std::optional<std::uint64_t> length;
          if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH)
            length = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
          started(length);
          // Reused by each read, so a span is valid only during its `chunk` call. 150000 bytes
          // take at least three reads: 65536, 65536 and 18928.
          std::vector<std::uint8_t> buffer(1 << 16);
          for (;;) {
            const gssize n = g_input_stream_read(stream.get(), buffer.data(), buffer.size(), nullptr, &error);
            if (n < 0) {
              failure = "error reading the answer of " + url + ": " + take_error(error, "connection lost");
              break;
            }
            if (n == 0) break;
            if (!chunk(std::span(buffer.data(), static_cast<std::size_t>(n)))) {
              failure = "the download of " + url + " was stopped";
              break;
            }
          }
          g_input_stream_close(stream.get(), nullptr, nullptr);
        }
      }
    }
  }
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  return failure;
}

}  // namespace quorl::shell::gtk
