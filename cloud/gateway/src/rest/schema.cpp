/*
 * Describes the public schema of a PostgreSQL database: one query gathers tables, functions and
 * grants into a single JSON document, and schema_from_json turns that document into the Schema
 * that requests are checked against. The two halves form a pair, so a key renamed in the SQL must
 * be renamed in the parser too. A missing key or a wrong type throws, except for absent grants,
 * which are marked as not known.
 */
#include "rest/schema.h"

namespace quorl::cloud::rest {
namespace {

// Tells unknown grants from empty ones. When none of the listed roles exists, json_object_agg
// yields null and known stays false; a role with an empty string is known to have no privilege.
Grants grants_from_json(const nlohmann::json& entry) {
  Grants grants;
  const auto it = entry.find("grants");
  if (it == entry.end() || !it->is_object()) return grants;
  grants.known = true;
  for (auto role = it->begin(); role != it->end(); ++role) grants.by_role[role.key()] = role.value().get<std::string>();
  return grants;
}

}  // namespace

Schema schema_from_json(const nlohmann::json& document) {
  Schema schema;
  for (const auto& t : document.at("tables")) {
    Table table;
    table.name = t.at("name").get<std::string>();
    for (const auto& c : t.at("columns")) {
      table.columns.push_back({c.at("name").get<std::string>(), c.at("type").get<std::string>()});
    }
    for (const auto& k : t.at("primary_key")) table.primary_key.push_back(k.get<std::string>());
    table.grants = grants_from_json(t);
    // The pair builds its key before its value, so the name is copied before the table is moved
    // from.
    schema.tables.emplace(table.name, std::move(table));
  }
  for (const auto& f : document.at("functions")) {
    Function function;
    function.name = f.at("name").get<std::string>();
    // PostgreSQL counts defaults from the end of the input arguments: with three arguments and a
    // count of 1, only the third may be left out. The arguments below must therefore keep their
    // declared order.
    function.default_count = f.at("default_count").get<int>();
    function.is_volatile = f.at("volatile").get<bool>();
    function.grants = grants_from_json(f);
    const auto kind = f.at("return_kind").get<std::string>();
    // The set test comes first, so a function returning a set of composite rows is a set and not a
    // composite.
    function.returns = f.at("returns_set").get<bool>() ? ReturnKind::set
                       : kind == "void"                ? ReturnKind::void_
                       : kind == "composite"           ? ReturnKind::composite
                                                       : ReturnKind::scalar;
    // One unnamed input argument hides the whole function, while a function without arguments
    // stays callable.
    bool callable_by_name = true;
    for (const auto& a : f.at("args")) {
      const auto name = a.at("name").get<std::string>();
      if (name.empty()) callable_by_name = false;
      function.arguments.push_back({name, a.at("type").get<std::string>()});
    }
    // Arguments without names cannot be passed as named arguments; such functions are not exposed.
    if (callable_by_name) schema.functions.emplace(function.name, std::move(function));
  }
  return schema;
}

// The query gives one row with one text column, which is where reload_schema looks for the
// document.
const char* schema_introspection_sql() {
  // Select, insert and update count as granted when even one column allows them, so the grants err
  // towards letting a request through to the database. The letter p is added when row security is
  // off, the role bypasses it, or a permissive insert policy applies to the role or to everyone.
  // Key columns are sorted by their place in the index, not in the table. Only plain functions are
  // listed, with their in, inout and variadic arguments; aggregates, window functions and SQL
  // procedures are left out.
  return R"SQL(
select json_build_object(
  'tables', (
    select coalesce(json_agg(json_build_object(
      'name', c.relname,
      'columns', (
        select coalesce(json_agg(json_build_object('name', a.attname, 'type', format_type(a.atttypid, a.atttypmod))
                                 order by a.attnum), '[]')
        from pg_attribute a where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped),
      'primary_key', (
        select coalesce(json_agg(a.attname order by array_position(i.indkey::int2[], a.attnum)), '[]')
        from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = any(i.indkey)
        where i.indrelid = c.oid and i.indisprimary),
      'grants', (
        select json_object_agg(r.rolname,
          case when has_any_column_privilege(r.oid, c.oid, 'select') then 'r' else '' end ||
          case when has_any_column_privilege(r.oid, c.oid, 'insert') then 'a' else '' end ||
          case when has_any_column_privilege(r.oid, c.oid, 'update') then 'w' else '' end ||
          case when has_table_privilege(r.oid, c.oid, 'delete') then 'd' else '' end ||
          case when not c.relrowsecurity or r.rolbypassrls or exists (
            select 1 from pg_policy p
            where p.polrelid = c.oid and p.polpermissive and p.polcmd in ('a', '*')
              and (0 = any(p.polroles) or exists (select 1 from unnest(p.polroles) pr where pg_has_role(r.oid, pr, 'member'))))
            then 'p' else '' end)
        from pg_roles r where r.rolname in ('anon', 'authenticated', 'service_role')))), '[]')
    from pg_class c
    where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'v', 'm', 'f', 'p')),
  'functions', (
    select coalesce(json_agg(json_build_object(
      'name', p.proname,
      'returns_set', p.proretset,
      'return_kind', case when p.prorettype = 'void'::regtype then 'void'
                          when t.typtype = 'c' or p.prorettype = 'record'::regtype then 'composite'
                          else 'scalar' end,
      'volatile', p.provolatile = 'v',
      'default_count', p.pronargdefaults,
      'args', (
        select coalesce(json_agg(json_build_object('name', coalesce(a.name, ''), 'type', format_type(a.type, null))
                                 order by a.ord), '[]')
        from unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]),
                    coalesce(p.proargmodes, array_fill('i'::"char", array[p.pronargs::int])),
                    coalesce(p.proargnames, array_fill(''::text, array[p.pronargs::int])))
             with ordinality as a(type, mode, name, ord)
        where a.mode in ('i', 'b', 'v')),
      'grants', (
        select json_object_agg(r.rolname, case when has_function_privilege(r.oid, p.oid, 'execute') then 'x' else '' end)
        from pg_roles r where r.rolname in ('anon', 'authenticated', 'service_role')))), '[]')
    from pg_proc p join pg_type t on t.oid = p.prorettype
    where p.pronamespace = 'public'::regnamespace and p.prokind = 'f')
)::text
)SQL";
}

}  // namespace quorl::cloud::rest
