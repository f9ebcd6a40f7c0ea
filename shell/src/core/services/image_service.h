// `image`: images held for the page by id. Reading one by path is limited to the files the user
// picked in a dialog, like every other file access.
#pragma once

#include "core/fs_scope.h"
#include "core/resource_table.h"
#include "core/service.h"
#include "platform/desktop_platform.h"

namespace quorl::shell {

class ImageService final : public Service {
 public:
  ImageService(ResourceTable& resources, FsScope& scope, ImageDecoder& decoder);
  std::string_view name() const override { return "image"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  void keep(RgbaImage image, Completion& done);

  ResourceTable& resources_;
  FsScope& scope_;
  ImageDecoder& decoder_;
};

}  // namespace quorl::shell
