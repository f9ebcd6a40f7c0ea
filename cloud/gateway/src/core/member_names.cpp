#include "core/member_names.h"

#include <cstdint>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

namespace quorl::cloud {
namespace {

// Events of nlohmann's push parser, which keeps no value: only the depth and the top names.
class NameCollector {
 public:
  NameCollector(int depth_limit, std::size_t max_names) : depth_limit_(depth_limit), max_names_(max_names) {}

  bool null() { return scalar(); }
  bool boolean(bool) { return scalar(); }
  bool number_integer(std::int64_t) { return scalar(); }
  bool number_unsigned(std::uint64_t) { return scalar(); }
  bool number_float(double, const std::string&) { return scalar(); }
  bool string(std::string&) { return scalar(); }
  bool binary(nlohmann::json::binary_t&) { return scalar(); }
  bool start_object(std::size_t) { return open(); }
  bool end_object() { return close(); }
  bool start_array(std::size_t) {
    if (depth_ == 0) not_object_ = true;
    return open();
  }
  bool end_array() { return close(); }
  bool key(std::string& name) {
    if (depth_ != 1 || not_object_) return true;
    names_.insert(name);
    return names_.size() <= max_names_ || refuse(MemberNamesProblem::too_many);
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return refuse(MemberNamesProblem::invalid);
  }

  // A value nested too deeply or text that is not JSON is named before a value that is no object.
  std::optional<MemberNamesProblem> problem() const {
    if (!problem_ && not_object_) return MemberNamesProblem::not_object;
    return problem_;
  }
  std::vector<std::string> names() const { return {names_.begin(), names_.end()}; }

 private:
  bool scalar() {
    if (depth_ == 0) not_object_ = true;
    return true;
  }
  bool open() { return ++depth_ <= depth_limit_ || refuse(MemberNamesProblem::too_deep); }
  bool close() {
    --depth_;
    return true;
  }
  bool refuse(MemberNamesProblem problem) {
    if (!problem_) problem_ = problem;
    return false;
  }

  const int depth_limit_;
  const std::size_t max_names_;
  int depth_ = 0;
  bool not_object_ = false;
  std::set<std::string> names_;
  std::optional<MemberNamesProblem> problem_;
};

}  // namespace

std::variant<std::vector<std::string>, MemberNamesProblem> object_member_names(std::string_view text, int depth_limit,
                                                                               std::size_t max_names) {
  NameCollector collector(depth_limit, max_names);
  const bool whole = nlohmann::json::sax_parse(text.begin(), text.end(), &collector);
  if (auto problem = collector.problem()) return *problem;
  if (!whole) return MemberNamesProblem::invalid;
  return collector.names();
}

}  // namespace quorl::cloud
