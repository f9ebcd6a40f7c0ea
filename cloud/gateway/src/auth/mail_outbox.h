#pragma once

#include <string>

namespace quorl::cloud {

// Mail is not delivered from this machine: each message is written as one JSON file into the
// outbox folder, readable by the user only, where developers and tests pick up the links.
class MailOutbox {
 public:
  explicit MailOutbox(std::string dir) : dir_(std::move(dir)) {}
  // False when the file could not be written.
  bool send(const std::string& to, const std::string& kind, const std::string& subject, const std::string& link) const;

 private:
  std::string dir_;
};

}  // namespace quorl::cloud
