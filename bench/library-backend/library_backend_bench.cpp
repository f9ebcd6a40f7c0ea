// Driver of ./bench/run library-backend, on libpq as the signed-in user (role and claims as the
// gateway sets them):
//   --serve-reads: answers each line "read" on standard input with one read of the library's rows
//     ("<seconds> <rows>"), the reference beside which measure.ts pulls the same rows page by page
//     through the client library and the gateway;
//   otherwise: 1,000 token-checked updates of library entries (triggers, row-level security)
//     beside the same updates of a trigger-free copy, round by round.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/command_line.h"
#include "db/connection.h"

namespace {

using quorl::cloud::db::Connection;
using quorl::cloud::db::PgError;
using quorl::cloud::db::Rows;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string conninfo;
  std::string user_id;
  std::string scope;
  int rounds = 5;
  int updates = 1000;
  bool serve_reads = false;
};

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

Rows must(quorl::cloud::db::Outcome outcome, const std::string& what) {
  if (auto* error = std::get_if<PgError>(&outcome)) throw std::runtime_error(what + ": " + error->message);
  return std::get<Rows>(std::move(outcome));
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The session acts as the user for every statement after, as the gateway's transactions do.
void act_as_user(Connection& conn, const Options& o) {
  must(conn.exec("select set_config('role', 'authenticated', false), set_config('request.jwt.claims', $1, false), "
                 "set_config('request.jwt.claim.sub', $2, false), set_config('request.jwt.claim.role', 'authenticated', false)",
                 {nlohmann::json{{"sub", o.user_id}, {"role", "authenticated"}}.dump(), o.user_id}),
       "acting as the user");
}

void serve_reads(Connection& conn, const Options& o) {
  const std::string sql =
      "select entry_kind, entry_id, data, updated_at from public.device_library_entries "
      "where scope_key = $1 order by entry_kind, entry_id";
  for (std::string line; std::getline(std::cin, line);) {
    if (line != "read") break;
    const auto start = Clock::now();
    const Rows rows = must(conn.exec(sql, {o.scope}), "the read");
    const double took = seconds_since(start);
    std::cout << took << " " << rows.rows.size() << std::endl;
  }
}

struct Table {
  std::string name;
  std::string set_clause;  // what an update sets besides the data
};

// The tokens of the first entries of the scope, in key order.
std::vector<std::pair<std::string, std::string>> tokens(Connection& conn, const Options& o, const std::string& table) {
  const Rows rows = must(conn.exec("select entry_id, updated_at::text from public." + table +
                                       " where scope_key = $1 order by entry_kind, entry_id limit $2::integer",
                                   {o.scope, std::to_string(o.updates)}),
                         "reading the tokens");
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& row : rows.rows) out.emplace_back(*row[0], *row[1]);
  require(static_cast<int>(out.size()) == o.updates, "the scope holds too few entries");
  return out;
}

void bench_updates(Connection& conn, const Options& o) {
  const Table subject{"device_library_entries", ""};
  const Table reference{"bench_library_entries", ", updated_at = clock_timestamp()"};
  auto subject_tokens = tokens(conn, o, subject.name);
  auto reference_tokens = tokens(conn, o, reference.name);
  const std::string payload = must(conn.exec("select data::text from public.device_library_entries where scope_key = $1 limit 1", {o.scope}),
                                   "reading a payload").rows.at(0)[0].value();

  int generation = 0;
  // Each update runs alone, committed, as a client's update does, and must reach its row.
  const auto run = [&](const Table& table, std::vector<std::pair<std::string, std::string>>& keyed) {
    const std::string sql = "update public." + table.name + " set data = $1::jsonb" + table.set_clause +
                            " where scope_key = $2 and entry_kind = 'custom_device' and entry_id = $3 and updated_at = $4::timestamptz"
                            " returning updated_at::text";
    const std::string data = payload.substr(0, payload.size() - 1) + ", \"generation\": " + std::to_string(++generation) + "}";
    const auto start = Clock::now();
    for (auto& [id, token] : keyed) {
      const Rows rows = must(conn.exec(sql, {data, o.scope, id, token}), "an update");
      require(rows.rows.size() == 1, "an update with its token reached no row");
      token = *rows.rows[0][0];
    }
    return seconds_since(start);
  };
  run(subject, subject_tokens);  // warm-up of both
  run(reference, reference_tokens);
  std::vector<double> with_rules, plain, ratios;
  for (int r = 0; r < o.rounds; ++r) {
    with_rules.push_back(run(subject, subject_tokens));
    plain.push_back(run(reference, reference_tokens));
    ratios.push_back(with_rules.back() / plain.back());
  }
  std::printf("%d token-checked updates: with triggers and row-level security %.3f s, trigger-free copy %.3f s (medians of %d)\n",
              o.updates, median(with_rules), median(plain), o.rounds);
  std::printf("update_ratio=%.2f\n", median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto serve = std::find(args.begin(), args.end(), "--serve-reads");
  if (serve != args.end()) {
    o.serve_reads = true;
    args.erase(serve);
  }
  const auto text = [](std::string& field) {
    return [&field](const std::string& v) {
      field = v;
      return !v.empty();
    };
  };
  const std::string problem = quorl::cloud::apply_options(
      args, {
                {"database", text(o.conninfo)},
                {"user-id", text(o.user_id)},
                {"scope", text(o.scope)},
                {"rounds", [&](const std::string& v) { return quorl::cloud::parse_number(v, 1, 1000, o.rounds); }},
                {"updates", [&](const std::string& v) { return quorl::cloud::parse_number(v, 1, 1000000, o.updates); }},
            });
  if (!problem.empty()) {
    std::cerr << "library-backend: " << problem << "\n";
    return 2;
  }
  try {
    Connection conn(o.conninfo);
    require(conn.healthy(), "cannot connect: " + conn.last_error());
    act_as_user(conn, o);
    if (o.serve_reads) serve_reads(conn, o);
    else bench_updates(conn, o);
  } catch (const std::exception& error) {
    std::cerr << "library-backend: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
