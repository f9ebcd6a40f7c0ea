/*
 * Keeps decoded images in the resource table and answers their pixels or size by id. Raw pixels,
 * encoded bytes and files named by path all end as an RgbaImage passed to `keep`, which stores it
 * and answers the new id; `rgba` and `size` look that id up again. All of the work, file reading
 * and decoding included, is done before `call` returns.
 */
#include "core/services/image_service.h"


#include "core/arguments.h"
#include "core/file_bytes.h"
#include "core/texts.h"

namespace quorl::shell {
namespace {

class HeldImage final : public Resource {
 public:
  explicit HeldImage(RgbaImage image) : image_(std::move(image)) {}
  const RgbaImage& image() const { return image_; }

 private:
  RgbaImage image_;
};

// Takes the list whole or not at all: [0, 255] gives two bytes, while 256, -1 or 1.5 anywhere
// refuses it. The key is tested before it is indexed because indexing a const JSON object needs an
// existing key.
Extracted<Bytes> byte_list(const Invocation& call, const char* name) {
  const auto& args = call.args();
  auto bad = [&] {
    return Extracted<Bytes>::refused(texts::invalid_argument(call.command, name, "expected a list of bytes"));
  };
  if (!args.is_object() || !args.contains(name) || !args[name].is_array()) return bad();
  Bytes out;
  out.reserve(args[name].size());
  for (const auto& value : args[name]) {
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 255)
      return bad();
    out.push_back(static_cast<std::uint8_t>(value.get<int>()));
  }
  return out;
}

}  // namespace

ImageService::ImageService(ResourceTable& resources, FsScope& scope, ImageDecoder& decoder)
    : resources_(resources), scope_(scope), decoder_(decoder) {}

void ImageService::keep(RgbaImage image, Completion& done) {
  done(Answer::value(resources_.add(std::make_shared<HeldImage>(std::move(image)))));
}

void ImageService::call(std::string_view command, Invocation& call, Completion& done) {
  if (command == "new") {
    auto rgba = byte_list(call, "rgba");
    if (!rgba.ok()) return done(Answer::reject(rgba.rejection()));
    auto width = u64_argument(call, "width");
    if (!width.ok()) return done(Answer::reject(width.rejection()));
    auto height = u64_argument(call, "height");
    if (!height.ok()) return done(Answer::reject(height.rejection()));
    // Limiting both sides first keeps the product small, at most 16384 * 16384 * 4 = 2^30, and the
    // casts to int in range. A 2 by 3 image needs exactly 24 bytes.
    if (*width == 0 || *height == 0 || *width > 16384 || *height > 16384 ||
        (*rgba).size() != *width * *height * 4)
      return done(Answer::reject("the RGBA data does not match the image size"));
    return keep(RgbaImage{std::move(*rgba), static_cast<int>(*width), static_cast<int>(*height)}, done);
  }
  if (command == "from_bytes" || command == "from_path") {
    Bytes encoded;
    if (command == "from_bytes") {
      // A raw body is moved out of the call; a JSON list is the other accepted form.
      if (auto* raw = std::get_if<Bytes>(&call.body)) {
        encoded = std::move(*raw);
      } else {
        auto list = byte_list(call, "bytes");
        if (!list.ok()) return done(Answer::reject(list.rejection()));
        encoded = std::move(*list);
      }
    } else {
      auto path = string_argument(call, "path");
      if (!path.ok()) return done(Answer::reject(path.rejection()));
      if (!scope_.permits(*path)) return done(Answer::reject(std::string(texts::kPathNotAllowed)));
      auto read = read_file_bytes(*path);
      if (!read.error.empty()) return done(Answer::reject(read.error));
      encoded = std::move(read.bytes);
    }
    auto image = decoder_.decode_image(encoded);
    if (!image) return done(Answer::reject("the bytes are not an image this host can read"));
    return keep(std::move(*image), done);
  }
  if (command == "rgba" || command == "size") {
    auto rid = u64_argument(call, "rid");
    if (!rid.ok()) return done(Answer::reject(rid.rejection()));
    // The range is tested before narrowing, or 4294967297 would turn into id 1 and name another
    // resource.
    auto held = *rid > UINT32_MAX ? nullptr
                                  : std::dynamic_pointer_cast<HeldImage>(resources_.get(static_cast<std::uint32_t>(*rid)));
    if (!held) return done(Answer::reject(std::string(texts::kUnknownResource)));
    if (command == "rgba") return done(Answer::raw(held->image().rgba));
    return done(Answer::value({{"width", held->image().width}, {"height", held->image().height}}));
  }
  done(Answer::reject(texts::command_not_found("plugin:image|" + std::string(command))));
}

}  // namespace quorl::shell
