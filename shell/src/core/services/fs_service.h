// `fs`: reads and writes of files the user picked in a dialog during this run, and nothing else.
// File contents travel as raw bytes: reads answer bytes, writes send the bytes as the body with
// the path (percent-encoded) or the open file's id in a header.
#pragma once

#include <functional>

#include "core/fs_scope.h"
#include "core/resource_table.h"
#include "core/service.h"

namespace quorl::shell {

inline constexpr const char* kPathHeader = "x-quorl-path";
inline constexpr const char* kResourceHeader = "x-quorl-rid";

std::string percent_decode(std::string_view text);

class FsService final : public Service {
 public:
  using Spawn = std::function<void(std::function<void()>)>;
  FsService(FsScope& scope, ResourceTable& resources, Spawn spawn);
  std::string_view name() const override { return "fs"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  void read_file(Invocation& call, Completion& done);
  void write_file(Invocation& call, Completion& done);
  void open(Invocation& call, Completion& done);
  void write(Invocation& call, Completion& done);

  FsScope& scope_;
  ResourceTable& resources_;
  Spawn spawn_;
};

}  // namespace quorl::shell
