#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorl::cloud::rest {

// What the REST layer knows of the exposed schema: the only names a request may use.

struct Column {
  std::string name;
  std::string type;  // as format_type() writes it, for casts in generated SQL
};

// Which API roles hold which privileges, so that a request nobody could be allowed is refused
// without a database connection. The database still decides every request it sees.
struct Grants {
  bool known = false;                           // false: nothing was read, so nothing is refused here
  // role -> privilege letters: r select, a insert, w update, d delete, x execute; and p when a new
  // row can pass row-level security (none is enabled, the role bypasses it, or an insert policy
  // applies to the role). Without p, any insert of a row is refused.
  std::map<std::string, std::string> by_role;

  bool allows(const std::string& role, char privilege) const {
    if (!known) return true;
    const auto it = by_role.find(role);
    return it != by_role.end() && it->second.find(privilege) != std::string::npos;
  }
};

struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::string> primary_key;
  Grants grants;

  // Any column counts: a grant on some columns lets the database check the rest.
  bool allows(const std::string& role, char privilege) const { return grants.allows(role, privilege); }

  const Column* find(const std::string& column) const {
    for (const auto& c : columns) {
      if (c.name == column) return &c;
    }
    return nullptr;
  }
};

struct FunctionArgument {
  std::string name;
  std::string type;
};

enum class ReturnKind { set, composite, scalar, void_ };

struct Function {
  std::string name;
  std::vector<FunctionArgument> arguments;
  int default_count = 0;  // the last N arguments may be left out
  ReturnKind returns = ReturnKind::scalar;
  bool is_volatile = true;
  Grants grants;

  bool allows(const std::string& role) const { return grants.allows(role, 'x'); }
};

struct Schema {
  std::string name = "public";
  std::map<std::string, Table> tables;
  std::multimap<std::string, Function> functions;

  const Table* table(const std::string& table_name) const {
    const auto it = tables.find(table_name);
    return it == tables.end() ? nullptr : &it->second;
  }
};

// Builds the schema from the JSON document that schema_introspection_sql() returns.
Schema schema_from_json(const nlohmann::json& document);
const char* schema_introspection_sql();

}  // namespace quorl::cloud::rest
