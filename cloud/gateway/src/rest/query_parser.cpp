/*
 * Turns a raw query string into a Query in two stages: the string is first split and decoded into
 * name and value pairs, then each pair is parsed according to its name. Reserved names such as
 * select, order and limit fill their own fields, and other names become column filters, or
 * arguments when a procedure is called. Logic trees are parsed by two functions that call each
 * other, one for the parenthesised list and one for each item in it. Failures travel up as the
 * ParseError side of a variant, and the first one ends the parse. Nothing here knows the schema,
 * so a column that parses may still not exist.
 */
#include "rest/query_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "core/utf8.h"

namespace quorl::cloud::rest {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Returns a view into the caller's text, not a copy. The casts to unsigned char are needed because
// std::isspace is undefined for negative values, which bytes of 0x80 and up would be where char is
// signed.
std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

ParseError error(std::string message, std::string details = {}) { return {std::move(message), std::move(details)}; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::variant<std::string, ParseError> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Form encoding writes a space as '+', so a literal plus has to arrive as %2B.
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both hex digits must be present: in "%4" i is 0 and the size is 2, so the check fails
      // before anything is read past the end.
      if (i + 2 >= text.size()) return error("malformed percent-encoding in the query string");
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high < 0 || low < 0) return error("malformed percent-encoding in the query string");
      // Builds one byte, not one character: %C3%A9 yields two bytes that form a single UTF-8
      // letter. This is why validity can only be checked on the whole decoded string.
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Splits on commas that are outside double quotes and parentheses.
std::variant<std::vector<std::string_view>, ParseError> split_top_level(std::string_view text) {
  // The parts are views into the given text, which must outlive them. They are not trimmed, and
  // their quotes and escapes are left for the caller to resolve.
  std::vector<std::string_view> parts;
  int depth = 0;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Skips the escaped character so that \" does not end the quoted stretch. A backslash at the
      // very end leaves the quote open and is reported below.
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // Checked at each closing parenthesis because a final count alone would accept "a)(b", where
      // the depth returns to zero.
      if (--depth < 0) return error("unbalanced parentheses", std::string(text));
    } else if (c == ',' && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (quoted) return error("unterminated double quote", std::string(text));
  if (depth != 0) return error("unbalanced parentheses", std::string(text));
  // The text after the last comma is a part even when empty, so "a," gives "a" and "", and an
  // empty text gives one empty part. Callers therefore see at least one part and must decide what
  // an empty one means.
  parts.push_back(text.substr(start));
  return parts;
}

// A value that may be written in double quotes with backslash escapes.
std::variant<std::string, ParseError> unquote(std::string_view text) {
  // Text that does not start with a quote is returned as it stands, backslashes included; escapes
  // count only inside quotes.
  if (text.empty() || text.front() != '"') return std::string(text);
  // The size test catches a lone quote, which would otherwise serve as both the opening and the
  // closing one.
  if (text.size() < 2 || text.back() != '"') return error("unterminated double quote", std::string(text));
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '\\') {
      // A backslash right before the last quote escapes that quote, so the value has no end. In a
      // well-formed value such as "a\"b" the backslash is dropped and the next character is taken
      // literally, giving a"b.
      if (i + 2 >= text.size()) return error("dangling escape in a quoted value", std::string(text));
      ++i;
    } else if (text[i] == '"') {
      return error("unexpected double quote inside a quoted value", std::string(text));
    }
    out += text[i];
  }
  return out;
}

// '-' and '>' are excluded so that a name stops at the arrow of a JSON path: "data->a" reads as
// "data". A name containing a hyphen, dot or space must therefore be quoted. The unsigned cast in
// the last test keeps UTF-8 bytes, negative in a signed char, from passing as control characters.
bool is_name_char(char c) {
  return !(c == '.' || c == ',' || c == ':' || c == '(' || c == ')' || c == '"' || c == '-' || c == '>' ||
           std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20);
}

// A name: plain characters, or anything in double quotes.
std::variant<std::string, ParseError> read_name(std::string_view text, std::size_t& pos) {
  // On success pos is moved just past the name, closing quote included, and the caller decides
  // whether what follows is allowed. Quoted names have no escapes: the next double quote ends
  // them, and an empty pair is refused.
  if (pos < text.size() && text[pos] == '"') {
    const auto close = text.find('"', pos + 1);
    if (close == std::string_view::npos || close == pos + 1) return error("malformed quoted name", std::string(text));
    std::string name(text.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    return name;
  }
  const std::size_t start = pos;
  while (pos < text.size() && is_name_char(text[pos])) ++pos;
  if (pos == start) return error("expected a column name", std::string(text));
  return std::string(text.substr(start, pos - start));
}

std::variant<std::int64_t, ParseError> parse_count(std::string_view name, std::string_view text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars stops at the first character it can't use, so the end must be compared too:
  // "10x" parses as 10 but leaves the x. Values too large for 64 bits are reported through ec, and
  // "-5" parses well but is refused as negative.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) {
    return error("failed to parse " + std::string(name) + " parameter (" + std::string(text) + ")",
                 "expected a non-negative whole number");
  }
  return value;
}

// Lets clients write '*' as the wildcard, since a '%' in a URL would itself have to be
// percent-encoded. Each star is replaced, so a pattern can't ask for a literal one.
std::string like_pattern(std::string_view value) {
  std::string out(value);
  std::replace(out.begin(), out.end(), '*', '%');
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Declared ahead because it and parse_logic call each other for nested groups.
std::variant<FilterNode, ParseError> parse_logic_item(std::string_view text, int depth);

// "(a.eq.1,and(b.lt.2,c.is.null))" under and/or.
std::variant<FilterNode, ParseError> parse_logic(bool any_of, bool negated, std::string_view text, int depth) {
  // Bounds the recursion, since the client chooses the nesting. The outermost list has depth 0 and
  // each nested list adds one, so the limit is passed at depth 33.
  if (depth > 32) return error("logic tree nested too deeply");
  text = trim(text);
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') {
    return error("failed to parse logic tree (" + std::string(text) + ")", "expected a list in parentheses");
  }
  // Only the outer parentheses are removed. For "(a.eq.1,and(b.lt.2,c.is.null))" the split yields
  // "a.eq.1" and "and(b.lt.2,c.is.null)", because the inner comma lies at depth 1. An empty list
  // "()" yields one empty item, which fails for want of a column name.
  auto parts = split_top_level(text.substr(1, text.size() - 2));
  if (auto* e = std::get_if<ParseError>(&parts)) return *e;
  FilterNode node;
  node.kind = any_of ? FilterNode::Kind::any_of : FilterNode::Kind::all_of;
  node.negated = negated;
  for (const auto part : std::get<std::vector<std::string_view>>(parts)) {
    auto child = parse_logic_item(trim(part), depth + 1);
    if (auto* e = std::get_if<ParseError>(&child)) return *e;
    node.children.push_back(std::move(std::get<FilterNode>(child)));
  }
  return node;
}

std::variant<FilterNode, ParseError> parse_logic_item(std::string_view text, int depth) {
  bool negated = false;
  std::string_view rest = text;
  // "not." is taken as a negation here only in front of a group. Otherwise it is left in place, so
  // "not.eq.1" is a filter on a column named not; a negated condition is written "a.not.eq.1" and
  // handled by parse_condition_value.
  if (rest.rfind("not.", 0) == 0 && (rest.substr(4).rfind("and(", 0) == 0 || rest.substr(4).rfind("or(", 0) == 0)) {
    negated = true;
    rest.remove_prefix(4);
  }
  // Only the word is cut off, since parse_logic expects the list with its parentheses.
  if (rest.rfind("and(", 0) == 0) return parse_logic(false, negated, rest.substr(3), depth);
  if (rest.rfind("or(", 0) == 0) return parse_logic(true, negated, rest.substr(2), depth);

  // The column (with any JSON path) ends at the first dot after its name.
  std::size_t pos = 0;
  auto name = read_name(rest, pos);
  if (auto* e = std::get_if<ParseError>(&name)) return *e;
  // Steps over the JSON path just to find where the column ends; parse_column_ref does the real
  // parsing. In "data->a->>b.eq.5" the name ends at 4 and the path at the dot at 11, leaving
  // "data->a->>b" and "eq.5". A path key can't contain a dot here, unlike in a top-level filter,
  // where the column is the parameter's whole name.
  while (rest.substr(pos).rfind("->", 0) == 0) {
    pos += rest.substr(pos).rfind("->>", 0) == 0 ? 3 : 2;
    while (pos < rest.size() && rest[pos] != '.' && rest.substr(pos).rfind("->", 0) != 0) ++pos;
  }
  if (pos >= rest.size() || rest[pos] != '.') {
    return error("failed to parse logic tree (" + std::string(text) + ")", "expected column.operator.value");
  }
  auto column = parse_column_ref(rest.substr(0, pos));
  if (auto* e = std::get_if<ParseError>(&column)) return *e;
  auto condition = parse_condition_value(std::get<ColumnRef>(column), rest.substr(pos + 1));
  if (auto* e = std::get_if<ParseError>(&condition)) return *e;
  FilterNode node;
  node.condition = std::move(std::get<Condition>(condition));
  // Inside logic trees a plain value may be quoted to carry commas and parentheses.
  if (node.condition.op != FilterOp::in && node.condition.op != FilterOp::is) {
    // These operators store exactly one value, so front() exists. The items of `in` were already
    // unquoted one by one, and `is` stores no value at all. Top-level filters don't pass through
    // here, so quotes around their values are kept as part of the value.
    auto value = unquote(node.condition.values.front());
    if (auto* e = std::get_if<ParseError>(&value)) return *e;
    node.condition.values.front() = std::get<std::string>(value);
    if (node.condition.op == FilterOp::like || node.condition.op == FilterOp::ilike) {
      node.condition.values.front() = like_pattern(node.condition.values.front());
    }
  }
  return node;
}

std::variant<std::vector<SelectItem>, ParseError> parse_select(std::string_view text) {
  std::vector<SelectItem> items;
  auto parts = split_top_level(text);
  if (auto* e = std::get_if<ParseError>(&parts)) return *e;
  for (auto part : std::get<std::vector<std::string_view>>(parts)) {
    part = trim(part);
    // Rejects "a,,b", a trailing comma and an empty select parameter, which all come out of the
    // split as an empty part.
    if (part.empty()) return error("failed to parse select parameter (" + std::string(text) + ")", "empty item");
    if (part == "*") {
      items.push_back(SelectItem{.star = true});
      continue;
    }
    // Must come before the search for an alias: in "a::text" the first colon would otherwise be
    // read as the end of an alias.
    if (part.find("::") != std::string_view::npos) {
      return error("failed to parse select parameter (" + std::string(text) + ")", "casts are not supported");
    }
    if (part.find('(') != std::string_view::npos || part.rfind("...", 0) == 0) {
      return error("failed to parse select parameter (" + std::string(text) + ")",
                   "embedded resources are not supported");
    }
    SelectItem item;
    const auto colon = part.find(':');
    // The alias comes first, as in "total:amount", where amount is the column and total the alias.
    // The whole text before the colon has to be one name, so "a b:c" is refused.
    if (colon != std::string_view::npos) {
      std::size_t pos = 0;
      const auto alias_text = trim(part.substr(0, colon));
      auto alias = read_name(alias_text, pos);
      if (auto* e = std::get_if<ParseError>(&alias)) return *e;
      if (pos != alias_text.size()) return error("failed to parse select parameter (" + std::string(text) + ")", "bad alias");
      item.alias = std::get<std::string>(alias);
      part = trim(part.substr(colon + 1));
    }
    auto column = parse_column_ref(part);
    if (auto* e = std::get_if<ParseError>(&column)) return *e;
    item.column = std::move(std::get<ColumnRef>(column));
    items.push_back(std::move(item));
  }
  return items;
}

std::variant<std::vector<OrderTerm>, ParseError> parse_order(std::string_view text) {
  std::vector<OrderTerm> terms;
  auto parts = split_top_level(text);
  if (auto* e = std::get_if<ParseError>(&parts)) return *e;
  for (auto part : std::get<std::vector<std::string_view>>(parts)) {
    part = trim(part);
    // Modifiers are the trailing dot-separated words; the column (with its path) comes first.
    std::vector<std::string_view> words;
    std::string_view column_text = part;
    // Peels words off the end until one is not a modifier. "data->a.b.desc.nullslast" loses
    // nullslast, then desc, and stops at b, leaving "data->a.b" with the dot inside its JSON key.
    while (true) {
      const auto dot = column_text.rfind('.');
      if (dot == std::string_view::npos) break;
      const auto word = column_text.substr(dot + 1);
      if (word != "asc" && word != "desc" && word != "nullsfirst" && word != "nullslast") break;
      // Inserting at the front restores the written order, on which the checks below depend.
      words.insert(words.begin(), word);
      column_text = column_text.substr(0, dot);
    }
    auto column = parse_column_ref(column_text);
    if (auto* e = std::get_if<ParseError>(&column)) {
      // Reports the whole term rather than the column alone, and carries the more specific of the
      // column error's two texts as details.
      return error("failed to parse order (" + std::string(part) + ")", e->details.empty() ? e->message : e->details);
    }
    OrderTerm term;
    term.column = std::move(std::get<ColumnRef>(column));
    bool direction_seen = false;
    for (const auto word : words) {
      if (word == "asc" || word == "desc") {
        // A direction may appear once and must precede the nulls rule, so "a.asc.desc" and
        // "a.nullsfirst.desc" both fail. With neither word given, the order is ascending and
        // nulls_first stays unset.
        if (direction_seen || term.nulls_first) return error("failed to parse order (" + std::string(part) + ")");
        direction_seen = true;
        term.descending = word == "desc";
      } else {
        if (term.nulls_first) return error("failed to parse order (" + std::string(part) + ")");
        term.nulls_first = word == "nullsfirst";
      }
    }
    terms.push_back(std::move(term));
  }
  return terms;
}

std::variant<std::vector<std::string>, ParseError> parse_name_list(std::string_view what, std::string_view text) {
  std::vector<std::string> names;
  auto parts = split_top_level(text);
  if (auto* e = std::get_if<ParseError>(&parts)) return *e;
  for (auto part : std::get<std::vector<std::string_view>>(parts)) {
    part = trim(part);
    std::size_t pos = 0;
    auto name = read_name(part, pos);
    // The name must fill the whole part, which rules out JSON paths and stray text such as "a b".
    // An empty parameter fails too, so a list that is returned holds at least one name.
    if (std::holds_alternative<ParseError>(name) || pos != part.size()) {
      return error("failed to parse " + std::string(what) + " parameter (" + std::string(text) + ")");
    }
    names.push_back(std::move(std::get<std::string>(name)));
  }
  return names;
}

}  // namespace

// Keeps the pairs in the order they were sent, with repeated names, since two filters on one
// column are two parameters.
std::variant<std::vector<std::pair<std::string, std::string>>, ParseError> split_query_string(std::string_view raw) {
  Params params;
  while (!raw.empty()) {
    const auto amp = raw.find('&');
    const auto piece = raw.substr(0, amp);
    raw = amp == std::string_view::npos ? std::string_view{} : raw.substr(amp + 1);
    if (piece.empty()) continue;
    const auto eq = piece.find('=');
    // Decoding follows the split, so an encoded separator stays in its value: "a=eq.x%26y" gives
    // the name "a" and the value "eq.x&y". A piece without '=' is a name with an empty value, and
    // only the first '=' separates.
    auto name = percent_decode(piece.substr(0, eq));
    auto value = percent_decode(eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1));
    if (auto* e = std::get_if<ParseError>(&name)) return *e;
    if (auto* e = std::get_if<ParseError>(&value)) return *e;
    if (!is_valid_utf8(std::get<std::string>(name)) || !is_valid_utf8(std::get<std::string>(value))) {
      return ParseError{"invalid query string", "a parameter is not valid UTF-8 once decoded"};
    }
    params.emplace_back(std::move(std::get<std::string>(name)), std::move(std::get<std::string>(value)));
  }
  return params;
}

std::variant<ColumnRef, ParseError> parse_column_ref(std::string_view text) {
  text = trim(text);
  std::size_t pos = 0;
  auto name = read_name(text, pos);
  if (auto* e = std::get_if<ParseError>(&name)) return *e;
  ColumnRef ref;
  ref.name = std::move(std::get<std::string>(name));
  while (pos < text.size()) {
    JsonStep step;
    // "->>" is tested first because it also begins with "->"; in the other order the second '>'
    // would become part of the key.
    if (text.substr(pos).rfind("->>", 0) == 0) {
      step.as_text = true;
      pos += 3;
    } else if (text.substr(pos).rfind("->", 0) == 0) {
      pos += 2;
    } else {
      return error("failed to parse column (" + std::string(text) + ")", "unexpected '" + std::string(text.substr(pos)) + "'");
    }
    const std::size_t start = pos;
    while (pos < text.size() && text.substr(pos).rfind("->", 0) != 0) ++pos;
    step.key = std::string(text.substr(start, pos - start));
    // Catches both "data->" and "data->->a". A key runs to the next arrow or the end of the text,
    // so it may contain dots and spaces.
    if (step.key.empty()) return error("failed to parse column (" + std::string(text) + ")", "empty JSON key");
    ref.path.push_back(std::move(step));
  }
  if (ref.path.size() > 16) return error("JSON path too long", std::string(text));
  return ref;
}

std::variant<Condition, ParseError> parse_condition_value(const ColumnRef& column, std::string_view text) {
  // std::less<> lets find() compare a string_view with the keys without building a std::string.
  static const std::map<std::string, FilterOp, std::less<>> operators = {
      {"eq", FilterOp::eq},       {"neq", FilterOp::neq},   {"gt", FilterOp::gt},         {"gte", FilterOp::gte},
      {"lt", FilterOp::lt},       {"lte", FilterOp::lte},   {"like", FilterOp::like},     {"ilike", FilterOp::ilike},
      {"match", FilterOp::match}, {"imatch", FilterOp::imatch}, {"is", FilterOp::is},     {"in", FilterOp::in},
  };
  Condition condition;
  condition.column = column;
  std::string_view rest = text;
  // The negation is stored on the condition itself; the flag on a FilterNode is for groups.
  // "not.eq.5" becomes a negated eq with the value "5".
  if (rest.rfind("not.", 0) == 0) {
    condition.negated = true;
    rest.remove_prefix(4);
  }
  // Operator and value split at the first dot only: values (timestamps, decimals) contain dots.
  const auto dot = rest.find('.');
  const auto op_name = rest.substr(0, dot);
  const auto op = operators.find(op_name);
  // Without a dot, op_name is the whole text, so a bare "5" is reported as the operator that was
  // not recognised.
  if (dot == std::string_view::npos || op == operators.end()) {
    return error("failed to parse filter (" + std::string(text) + ")",
                 "unknown or missing operator '" + std::string(op_name) + "'");
  }
  condition.op = op->second;
  const auto value = rest.substr(dot + 1);
  switch (condition.op) {
    case FilterOp::is: {
      // The keyword is matched in any letter case, so "is.NULL" works. The result goes into
      // is_value and the list of values stays empty.
      const std::string word = lower(value);
      if (word == "null") condition.is_value = IsValue::null;
      else if (word == "true") condition.is_value = IsValue::true_;
      else if (word == "false") condition.is_value = IsValue::false_;
      else if (word == "unknown") condition.is_value = IsValue::unknown;
      else return error("failed to parse filter (" + std::string(text) + ")", "is takes null, true, false or unknown");
      break;
    }
    case FilterOp::in: {
      if (value.size() < 2 || value.front() != '(' || value.back() != ')') {
        return error("failed to parse filter (" + std::string(text) + ")", "in takes a list in parentheses");
      }
      const auto inner = value.substr(1, value.size() - 2);
      // "in.()" is valid and leaves the list empty. Without this test the split would return one
      // empty part, and the condition would compare with an empty string.
      if (!trim(inner).empty()) {
        auto parts = split_top_level(inner);
        if (auto* e = std::get_if<ParseError>(&parts)) return *e;
        for (const auto part : std::get<std::vector<std::string_view>>(parts)) {
          // Items are not trimmed, so "(1, 2)" gives "1" and " 2". A comma or parenthesis within
          // an item needs double quotes.
          auto item = unquote(part);
          if (auto* e = std::get_if<ParseError>(&item)) return *e;
          condition.values.push_back(std::move(std::get<std::string>(item)));
        }
      }
      break;
    }
    case FilterOp::like:
    case FilterOp::ilike:
      condition.values.push_back(like_pattern(value));
      break;
    default:
      condition.values.emplace_back(value);
  }
  return condition;
}

// Expects names and values already decoded, as split_query_string returns them. Filters add up
// across parameters, while a repeated select, order, limit, offset, on_conflict or columns
// replaces the earlier one.
std::variant<Query, ParseError> parse_query(const std::vector<std::pair<std::string, std::string>>& params,
                                            bool for_procedure) {
  Query query;
  for (const auto& [name, value] : params) {
    if (name == "select") {
      auto items = parse_select(value);
      if (auto* e = std::get_if<ParseError>(&items)) return *e;
      query.select = std::move(std::get<std::vector<SelectItem>>(items));
    } else if (name == "order") {
      auto terms = parse_order(value);
      if (auto* e = std::get_if<ParseError>(&terms)) return *e;
      query.order = std::move(std::get<std::vector<OrderTerm>>(terms));
    } else if (name == "limit" || name == "offset") {
      auto count = parse_count(name, value);
      if (auto* e = std::get_if<ParseError>(&count)) return *e;
      (name == "limit" ? query.limit : query.offset) = std::get<std::int64_t>(count);
    } else if (name == "on_conflict" || name == "columns") {
      auto names = parse_name_list(name, value);
      if (auto* e = std::get_if<ParseError>(&names)) return *e;
      if (name == "on_conflict") query.on_conflict = std::get<std::vector<std::string>>(names);
      else query.columns = std::get<std::vector<std::string>>(names);
    } else if (name == "or" || name == "and" || name == "not.or" || name == "not.and") {
      const bool negated = name.rfind("not.", 0) == 0;
      // The last letter tells the four names apart: "or" and "not.or" end in r, "and" and
      // "not.and" in d.
      auto node = parse_logic(name.back() == 'r', negated, value, 0);
      if (auto* e = std::get_if<ParseError>(&node)) return *e;
      query.filters.push_back(std::move(std::get<FilterNode>(node)));
    } else if (for_procedure) {
      // For a procedure the value is kept as sent, with no operator parsed. The names tested above
      // stay reserved, so an argument called "limit" or "order" never gets here.
      query.rpc_arguments.emplace_back(name, value);
    } else {
      // The parameter's name is the column, JSON path included, and its value holds the operator:
      // "data->>a=eq.5" filters on key a of data.
      auto column = parse_column_ref(name);
      if (auto* e = std::get_if<ParseError>(&column)) return *e;
      auto condition = parse_condition_value(std::get<ColumnRef>(column), value);
      if (auto* e = std::get_if<ParseError>(&condition)) return *e;
      FilterNode node;
      node.condition = std::move(std::get<Condition>(condition));
      query.filters.push_back(std::move(node));
    }
  }
  return query;
}

}  // namespace quorl::cloud::rest
