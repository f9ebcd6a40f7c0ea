/*
 * Writes each message as a new JSON file whose name starts with the time in milliseconds, keeping
 * no state between calls but the folder's path.
 */
#include "auth/mail_outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include <nlohmann/json.hpp>

namespace quorl::cloud {

bool MailOutbox::send(const std::string& to, const std::string& kind, const std::string& subject,
                      const std::string& link) const {
  const auto now = std::chrono::system_clock::now();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::random_device random;
  // The random number keeps two messages of one kind in the same millisecond apart.
  const std::string name = dir_ + "/" + std::to_string(millis) + "-" + kind + "-" + std::to_string(random()) + ".json";
  const nlohmann::ordered_json message = {
      {"to", to}, {"kind", kind}, {"subject", subject}, {"link", link}, {"created_at_ms", millis}};
  const std::string text = message.dump(2) + "\n";
  // O_EXCL makes a name clash fail instead of overwriting an earlier message. A missing folder
  // also ends in false, as it is not created here.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

}  // namespace quorl::cloud
