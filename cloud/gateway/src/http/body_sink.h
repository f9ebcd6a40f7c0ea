#pragma once

#include <string_view>

#include "http/reply.h"

namespace quorl::cloud::http {

// Takes a request's body piece by piece as it arrives, for bodies too large to hold whole (an
// upload goes straight to its file). The server calls `write` for each piece, then `finish`.
class BodySink {
 public:
  virtual ~BodySink() = default;
  // False stops the reading: the sink refuses the rest, and `finish` says why.
  virtual bool write(std::string_view piece) = 0;
  // The answer: `complete` tells whether the whole body arrived and was taken.
  virtual Reply finish(bool complete) = 0;
};

}  // namespace quorl::cloud::http
