// Load generator for ./bench/run gateway: filtered-select throughput through the gateway against
// the same SQL sent straight through libpq and beside anonymous clients sending slow inserts, and
// the delay from an insert to its realtime event; a signed-in read beside another user's bulk
// inserts, and the gateway's peak memory for one anonymous procedure body of 48 MB.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include "db/connection.h"
#include "db/transaction.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Settings of one run. Main fills them from its arguments, except host, clients, inserts and
// bulk_rows, which have no argument and keep the values given here.
struct Options {
  std::string host = "127.0.0.1";
  std::string port;
  std::string key;
  std::string token;
  std::string user_id;
  std::string conninfo;
  int clients = 16;
  int seconds = 3;
  int rounds = 5;  // gateway and libpq alternate, so a busy machine weighs on both alike
  std::string only;  // "gateway", "libpq" or "libpq-prepared": load one side alone, for a profiler
  int subscribers = 100;
  int inserts = 60;
  int anonymous_inserts = 20;
  std::string bulk_token;  // a second user's, for the bulk inserts
  int bulk_inserters = 48;
  int bulk_rows = 1000;
  std::string gateway_pid;  // for the gateway's memory figures
};

// The query both sides run: one user's rows of a category under a price, newest first.
const std::string kRestTarget = "/rest/v1/bench_items?select=id,name,price&category=eq.cable&price=lt.50&order=id.desc&limit=20";

// The signed-in read that the timed clients send again and again on one connection.
bhttp::request<bhttp::empty_body> signed_in_read(const Options& o) {
  // Built once per client and written many times; the write leaves the request unchanged.
  bhttp::request<bhttp::empty_body> request{bhttp::verb::get, kRestTarget, 11};
  request.set(bhttp::field::host, o.host);
  request.set("apikey", o.key);
  request.set(bhttp::field::authorization, "Bearer " + o.token);
  request.keep_alive(true);
  return request;
}

// An insert of the given rows, sent again and again on one connection; anonymous without a token.
bhttp::request<bhttp::string_body> json_insert(const Options& o, const std::string& target, const std::string& token,
                                               const std::string& rows) {
  bhttp::request<bhttp::string_body> request{bhttp::verb::post, target, 11};
  request.set(bhttp::field::host, o.host);
  request.set("apikey", o.key);
  // Without a token the request still carries the apikey header, which is all that an anonymous
  // client sends.
  if (!token.empty()) request.set(bhttp::field::authorization, "Bearer " + token);
  request.set(bhttp::field::content_type, "application/json");
  request.keep_alive(true);
  request.body() = rows;
  // Computes Content-Length from the rows, so it must follow the body; a caller that changes the
  // body afterwards has to call it again.
  request.prepare_payload();
  return request;
}

double rate(long long count, double seconds) { return seconds > 0 ? count / seconds : 0; }

// Each client is a thread with its own connection that sends its next read only after the last
// answer has arrived, so the load follows the gateway's speed. With 16 clients, 48,000 answers in
// 3 seconds give 16,000 per second.
double run_gateway(const Options& o) {
  std::atomic<long long> done{0};
  std::atomic<bool> failed{false};
  // One deadline for all clients, set before they connect, so connecting uses up part of the
  // window. A request in flight at the deadline still finishes and counts, while the rate divides
  // by the nominal seconds.
  const auto until = Clock::now() + std::chrono::seconds(o.seconds);
  std::vector<std::thread> threads;
  for (int i = 0; i < o.clients; ++i) {
    threads.emplace_back([&] {
      asio::io_context io;
      beast::tcp_stream stream(io);
      stream.connect(tcp::resolver(io).resolve(o.host, o.port));
      const auto request = signed_in_read(o);
      // Lives as long as the connection, because a read may leave bytes of the next message in it.
      beast::flat_buffer buffer;
      while (Clock::now() < until) {
        bhttp::write(stream, request);
        bhttp::response<bhttp::string_body> response;
        bhttp::read(stream, buffer, response);
        // An empty result, "[]", is 2 characters long and counts as a failure, so the benchmark
        // table must hold rows that match the filter.
        if (response.result_int() != 200 || response.body().size() < 10) {
          // Ends this client only; the others run to the deadline, and the failure is reported
          // after the join.
          failed = true;
          return;
        }
        ++done;
      }
    });
  }
  // The counters are final only once the threads have ended, so they are read after this.
  for (auto& t : threads) t.join();
  if (failed) throw std::runtime_error("the gateway answered a benchmark request with an error");
  return rate(done, o.seconds);
}

// Anonymous clients that keep sending the inserts that once held the pool for seconds: 1,500 empty
// rows into the terms acceptances (refused by privilege) and into the benchmark table (refused by
// its policy), each sent again as soon as its answer arrives. Runs until `stop` is set.
std::vector<std::thread> start_anonymous_inserts(const Options& o, std::atomic<bool>& stop, std::atomic<long long>& sent,
                                                 std::atomic<bool>& failed) {
  // Builds [{},{},...] with 1,500 objects, 4,501 characters in all.
  std::string rows = "[";
  for (int i = 0; i < 1500; ++i) rows += i ? ",{}" : "{}";
  rows += "]";
  std::vector<std::thread> threads;
  for (int i = 0; i < o.anonymous_inserts; ++i) {
    // The threads outlive this function, so rows and i are captured by copy. The options and the
    // three atomics are captured by reference and must stay alive until the caller has joined the
    // threads.
    threads.emplace_back([&o, &stop, &sent, &failed, rows, i] {
      asio::io_context io;
      beast::tcp_stream stream(io);
      stream.connect(tcp::resolver(io).resolve(o.host, o.port));
      // Odd clients go to the acceptances and even ones to the benchmark table: 20 clients make
      // ten of each.
      const auto request = json_insert(o, i % 2 ? "/rest/v1/legal_acceptances" : "/rest/v1/bench_items", "", rows);
      beast::flat_buffer buffer;
      // Checked between requests, so a client waits for the answer in flight before it stops.
      while (!stop) {
        bhttp::write(stream, request);
        bhttp::response<bhttp::string_body> response;
        bhttp::read(stream, buffer, response);
        // The refusal is the expected answer. Anything else, an accepted insert included, ends
        // this client and fails the run once the threads are joined.
        if (response.result_int() != 401) {
          failed = true;
          return;
        }
        ++sent;
      }
    });
  }
  return threads;
}

// The filtered select while the anonymous inserts run beside it.
double run_gateway_beside_anonymous(const Options& o, double& inserts_per_second) {
  std::atomic<bool> stop{false};
  std::atomic<long long> sent{0};
  std::atomic<bool> failed{false};
  auto anonymous = start_anonymous_inserts(o, stop, sent, failed);
  const double rate = run_gateway(o);
  // Read before stop is set, so the refusals that come in while the clients wind down are left out
  // of the rate.
  inserts_per_second = static_cast<double>(sent) / o.seconds;
  stop = true;
  for (auto& t : anonymous) t.join();
  if (failed) throw std::runtime_error("an anonymous insert was not refused");
  return rate;
}

// Picks the value whose rank is nearest to p * (n - 1), without interpolating, and gives 0 for no
// values. Five values at 0.5 give index 2, the middle one; four values at 0.5 give index 2 as
// well, the upper of the middle pair; 6,000 values at 0.99 give index 5939.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * (values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// One client's sequential reads for `seconds`: the time of each, in milliseconds.
std::vector<double> timed_reads(const Options& o) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::resolver(io).resolve(o.host, o.port));
  const auto request = signed_in_read(o);
  beast::flat_buffer buffer;
  std::vector<double> times;
  // The run is bounded by time and not by count, so slower answers mean fewer samples: 3 s at 5 ms
  // each gives about 600.
  const auto until = Clock::now() + std::chrono::seconds(o.seconds);
  while (Clock::now() < until) {
    // The time runs from writing the request to having read the whole answer; connecting happened
    // earlier and is not in it.
    const auto started = Clock::now();
    bhttp::write(stream, request);
    bhttp::response<bhttp::string_body> response;
    bhttp::read(stream, buffer, response);
    if (response.result_int() != 200) throw std::runtime_error("a read beside the bulk inserts got " + std::to_string(response.result_int()));
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
  }
  return times;
}

// Another user's bulk inserts, each sent again as soon as its answer arrives, until `stop`.
std::vector<std::thread> start_bulk_inserts(const Options& o, std::atomic<bool>& stop, std::atomic<long long>& done,
                                            std::atomic<long long>& busy) {
  // Every row has its own payload text, and the finished array is copied into each thread and sent
  // unchanged each time.
  std::string rows = "[";
  for (int i = 0; i < o.bulk_rows; ++i) rows += (i ? "," : "") + json{{"payload", "bulk row " + std::to_string(i)}}.dump();
  rows += "]";
  std::vector<std::thread> threads;
  for (int i = 0; i < o.bulk_inserters; ++i) {
    // As with the anonymous clients, the options and counters are captured by reference, so the
    // caller must join these threads before they go out of scope.
    threads.emplace_back([&o, &stop, &done, &busy, rows] {
      asio::io_context io;
      beast::tcp_stream stream(io);
      stream.connect(tcp::resolver(io).resolve(o.host, o.port));
      const auto request = json_insert(o, "/rest/v1/bench_bulk", o.bulk_token, rows);
      beast::flat_buffer buffer;
      while (!stop) {
        bhttp::write(stream, request);
        bhttp::response<bhttp::string_body> response;
        bhttp::read(stream, buffer, response);
        // Past its share of the pool the busy user waits, and past the deadline hears 503.
        if (response.result_int() == 201) ++done;
        else ++busy;
      }
    });
  }
  return threads;
}

struct BesideBulk {
  double alone_p95 = 0;
  double beside_p95 = 0;
  double inserts_per_second = 0;
  // Counts every answer other than 201, from the first request until the threads have ended. It
  // therefore covers a longer span than inserts_per_second, which looks at the timed reads alone.
  long long busy = 0;
};

// The signed-in read's p95 alone, then while the other user's inserts run.
BesideBulk run_read_beside_bulk(const Options& o) {
  BesideBulk result;
  // Has to come before the inserters start, since it is the undisturbed figure that the second one
  // is compared with.
  result.alone_p95 = percentile(timed_reads(o), 0.95);
  std::atomic<bool> stop{false};
  std::atomic<long long> done{0}, busy{0};
  auto bulk = start_bulk_inserts(o, stop, done, busy);
  // Every inserter has its first request in before the reads start.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Leaves the inserts of the warm-up out of the rate: 120 done here and 420 after the reads make
  // 300 in 3 s, or 100 per second.
  const long long done_before = done;
  result.beside_p95 = percentile(timed_reads(o), 0.95);
  result.inserts_per_second = static_cast<double>(done - done_before) / o.seconds;
  stop = true;
  // Each thread first finishes its request in flight; after this the busy count no longer changes.
  for (auto& t : bulk) t.join();
  result.busy = busy;
  return result;
}

// A figure of /proc/PID/status in MiB (VmRSS, VmHWM).
double memory_mb(const std::string& pid, const std::string& field) {
  std::ifstream status("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon is part of the match, and the match must be at the start of the line, so a longer
    // field name with the same beginning is not taken. The kernel gives kB: "VmRSS:  204800 kB" is
    // read as 204800, stopping at the unit, and becomes 200.
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  // A process that does not exist ends here too: its status file cannot be opened, so no line is
  // read.
  throw std::runtime_error("no " + field + " for process " + pid);
}

// The figures before and after are the resident size, the peak is its high-water mark, and the
// body is counted in the same unit of 1024 * 1024 bytes, so peak and body can be divided.
struct BodyMemory {
  double before_mb = 0;
  double peak_mb = 0;
  double after_mb = 0;
  double body_mb = 0;
  unsigned status = 0;
};

// One anonymous procedure call whose body is 48 MB of empty objects, the shape that once took
// gigabytes once built: the gateway's memory before, at its peak, and after.
BodyMemory run_anonymous_body(const Options& o) {
  BodyMemory result;
  // An empty object and its comma take 3 bytes, which makes 16,777,216 objects. With the wrapper
  // around them the body is 50,331,655 bytes, and the reserve below covers that in one allocation.
  const std::size_t items = 48u * 1024 * 1024 / 3;
  std::string body = R"({"p":[)";
  body.reserve(items * 3 + 16);
  for (std::size_t i = 0; i < items; ++i) body += i ? ",{}" : "{}";
  body += "]}";
  // Taken now because the body is moved into the request further down.
  result.body_mb = body.size() / (1024.0 * 1024.0);
  result.before_mb = memory_mb(o.gateway_pid, "VmRSS");
  // Starts the peak over from what the gateway holds now.
  std::ofstream("/proc/" + o.gateway_pid + "/clear_refs") << "5";
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::resolver(io).resolve(o.host, o.port));
  bhttp::request<bhttp::string_body> request{bhttp::verb::post, "/rest/v1/rpc/get_current_terms", 11};
  request.set(bhttp::field::host, o.host);
  request.set("apikey", o.key);
  request.set(bhttp::field::content_type, "application/json");
  // Moved and not copied, so this process does not hold the 48 MB twice.
  request.body() = std::move(body);
  request.prepare_payload();
  bhttp::write(stream, request);
  beast::flat_buffer buffer;
  bhttp::response<bhttp::string_body> response;
  bhttp::read(stream, buffer, response);
  result.status = response.result_int();
  result.peak_mb = memory_mb(o.gateway_pid, "VmHWM");
  // Read right after the answer with no pause, so it shows what the gateway still holds at that
  // moment and not what it may give back later.
  result.after_mb = memory_mb(o.gateway_pid, "VmRSS");
  return result;
}

// How a client that talks to PostgreSQL itself sends the statement: as text with its values, parsed
// and planned on every call, or prepared once per connection and then only bound and run.
enum class Reference { plain, prepared };

// The reference: the same statement with the same values on one libpq connection per client, as
// the same role and user, rendering the same JSON, which the client copies out as it would a body.
double run_libpq(const Options& o, Reference reference) {
  std::atomic<long long> done{0};
  std::atomic<bool> failed{false};
  // As in run_gateway, the deadline is set before the clients connect, so connecting, setting the
  // role and preparing all count against the window on this side too.
  const auto until = Clock::now() + std::chrono::seconds(o.seconds);
  // The client reads only the first column. With no matching rows json_agg gives null, which
  // coalesce turns into "[]", and the length check below then treats that as a failure.
  const std::string sql =
      "select coalesce(json_agg(_r), '[]')::text, count(*), null::bigint from (select _t.\"id\" as \"id\", "
      "_t.\"name\" as \"name\", _t.\"price\" as \"price\" from public.\"bench_items\" as _t where (_t.\"category\" = $1) "
      "and (_t.\"price\" < $2) order by _t.\"id\" desc limit 20 offset 0) _r";
  std::vector<std::thread> threads;
  for (int i = 0; i < o.clients; ++i) {
    threads.emplace_back([&] {
      // One connection per thread, since a PGconn must not be used by two threads at once.
      PGconn* conn = PQconnectdb(o.conninfo.c_str());
      // Clears the result whether or not the status matched, so the setup steps below leave
      // nothing to free.
      auto succeeded = [](PGresult* result, ExecStatusType expected) {
        const bool ok = PQresultStatus(result) == expected;
        PQclear(result);
        return ok;
      };
      const std::string claims = json{{"sub", o.user_id}, {"role", "authenticated"}}.dump();
      const char* claim_values[] = {claims.c_str()};
      // The conditions run in order and stop at the first failure, so no statement is sent on a
      // connection that did not open. The settings are for the session, which lets each later
      // query run as the signed-in user without setting them again.
      bool ready = PQstatus(conn) == CONNECTION_OK &&
                   succeeded(PQexecParams(conn,
                                          "select set_config('role', 'authenticated', false), "
                                          "set_config('request.jwt.claims', $1, false)",
                                          1, nullptr, claim_values, nullptr, nullptr, 0),
                             PGRES_TUPLES_OK);
      if (ready && reference == Reference::prepared) {
        // The statement belongs to this connection alone, so every client prepares its own under
        // the same name.
        ready = succeeded(PQprepare(conn, "bench", sql.c_str(), 2, nullptr), PGRES_COMMAND_OK);
      }
      // Sent as text with no parameter types given, which leaves the server to infer them from the
      // comparisons.
      const char* values[] = {"cable", "50"};
      while (ready && Clock::now() < until) {
        PGresult* result = reference == Reference::prepared
                               ? PQexecPrepared(conn, "bench", 2, values, nullptr, nullptr, 0)
                               : PQexecParams(conn, sql.c_str(), 2, nullptr, values, nullptr, nullptr, 0);
        std::string body;
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) {
          // The value lies in memory owned by the result, so it has to be copied before PQclear.
          body.assign(PQgetvalue(result, 0, 0), PQgetlength(result, 0, 0));
        }
        PQclear(result);
        // Covers a failed query as well, since the body then stays empty.
        if (body.size() < 10) break;
        ++done;
      }
      // A client that left the loop before the deadline did so because of a bad answer, and the
      // clock shows it.
      if (!ready || Clock::now() < until) failed = true;
      // Needed after a failed connection too, because PQconnectdb returns an object that must be
      // freed in that case as well.
      PQfinish(conn);
    });
  }
  for (auto& t : threads) t.join();
  if (failed) throw std::runtime_error("the reference query failed");
  return rate(done, o.seconds);
}

// One entry for each event at each subscriber, in milliseconds: 60 inserts seen by 100 subscribers
// make 6,000 entries in each list.
struct Latencies {
  std::vector<double> from_send;    // from sending the insert (its commit included)
  std::vector<double> from_commit;  // from the insert's commit returning to the writer
  int missing = 0;
};

// Subscribers join and note when each event arrives, while this thread inserts rows with unique
// names and notes when each was sent and committed. The name ties the two together once all
// threads have ended. All times come from one steady clock in one process, so they can be
// subtracted directly.
Latencies run_realtime(const Options& o) {
  std::mutex mutex;
  std::map<std::string, Clock::time_point> sent;       // row name -> when its insert was sent
  std::map<std::string, Clock::time_point> committed;  // row name -> when its commit returned
  std::vector<std::pair<std::string, Clock::time_point>> arrivals;
  std::atomic<int> joined{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < o.subscribers; ++i) {
    threads.emplace_back([&, i] {
      asio::io_context io;
      beast::websocket::stream<beast::tcp_stream> ws(io);
      beast::get_lowest_layer(ws).connect(tcp::resolver(io).resolve(o.host, o.port));
      ws.handshake(o.host, "/realtime/v1/websocket?apikey=" + o.key + "&vsn=2.0.0");
      // A message is an array of five: join reference, reference, topic, event and payload. Each
      // subscriber has its own topic but asks for the same inserts, so every insert should reach
      // all of them.
      const json join = json::array(
          {"1", "1", "realtime:bench-" + std::to_string(i), "phx_join",
           {{"config", {{"broadcast", {{"self", false}}}, {"presence", {{"key", ""}, {"enabled", false}}}, {"private", false},
                        {"postgres_changes", json::array({{{"event", "INSERT"}, {"schema", "public"}, {"table", "bench_items"}}})}}},
            {"access_token", o.token}}});
      ws.write(asio::buffer(join.dump()));
      // One deadline for the whole run: a stream timeout closes the socket, so it is not a poll.
      beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(60));
      int received = 0;
      // A subscriber ends once it has as many events as there are inserts, or when a read fails,
      // which includes the deadline above. Events it did not get by then show up as missing.
      while (received < o.inserts) {
        // A new buffer for each message, as a read appends to what the buffer already holds.
        beast::flat_buffer buffer;
        beast::error_code error;
        ws.read(buffer, error);
        if (error) return;
        // Taken before the JSON is parsed and before the lock, so neither adds to the measured
        // delay.
        const auto now = Clock::now();
        const auto message = json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
        if (!message.is_array() || message.size() != 5) continue;
        // The reply to the join carries the reference "1" that was sent with it, which tells it
        // from replies to anything else.
        if (message[3] == "phx_reply" && message[1] == "1") ++joined;
        if (message[3] != "postgres_changes") continue;
        ++received;
        const auto name = message[4]["data"]["record"].value("name", std::string());
        // Held only while adding the arrival, so subscribers wait little for one another.
        std::lock_guard lock(mutex);
        arrivals.emplace_back(name, now);
      }
    });
  }
  // An insert sent before a subscriber has joined might not reach it and would count as missing,
  // so the writer holds back until all have joined.
  const auto join_deadline = Clock::now() + std::chrono::seconds(30);
  while (joined < o.subscribers && Clock::now() < join_deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (joined < o.subscribers) throw std::runtime_error("not every subscriber could join");

  // The writer has a connection of its own and acts as the same signed-in user as the subscribers.
  // The settings last for the session and so cover all the inserts below.
  quorl::cloud::db::Connection writer(o.conninfo);
  const json claims = {{"sub", o.user_id}, {"role", "authenticated"}};
  writer.exec("select set_config('role', 'authenticated', false), set_config('request.jwt.claims', $1, false)", {claims.dump()});
  for (int n = 0; n < o.inserts; ++n) {
    const std::string name = "live-" + std::to_string(n);
    {
      std::lock_guard lock(mutex);
      // Noted before the insert is sent, so the delay from sending includes the whole statement.
      sent[name] = Clock::now();
    }
    writer.exec("insert into public.bench_items (name, category, price) values ($1, 'live', 1)", {name});
    {
      std::lock_guard lock(mutex);
      // An event can reach a subscriber before this line runs, because the server may send it out
      // while the writer is still waiting for its answer.
      committed[name] = Clock::now();
    }
    // Spaces the inserts out so that each is measured mostly by itself; 60 of them take at least
    // 1.5 s, well within the subscribers' 60 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  // If events are lost this waits until the deadline of the subscribers concerned, as they keep
  // reading for the rest.
  for (auto& t : threads) t.join();
  Latencies result;
  auto ms = [](Clock::time_point from, Clock::time_point to) {
    // An event that arrived before the commit was noted would give a negative time and is counted
    // as 0.
    return std::max(0.0, std::chrono::duration<double, std::milli>(to - from).count());
  };
  for (const auto& [name, at] : arrivals) {
    // Skips events for rows that this run did not insert.
    if (!sent.count(name)) continue;
    result.from_send.push_back(ms(sent[name], at));
    result.from_commit.push_back(ms(committed[name], at));
  }
  // The expected total less what arrived: 60 inserts for 100 subscribers make 6,000, so 5,990
  // entries mean 10 missing.
  result.missing = o.inserts * o.subscribers - static_cast<int>(result.from_send.size());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
    // Rounds are raised to at least 1, so the medians below have a value. An --only value other
    // than the three known ones matches no branch and is reported as an unknown argument.
    if (name == "--port") o.port = value;
    else if (name == "--key") o.key = value;
    else if (name == "--token") o.token = value;
    else if (name == "--user-id") o.user_id = value;
    else if (name == "--database") o.conninfo = value;
    else if (name == "--seconds") o.seconds = std::stoi(value);
    else if (name == "--rounds") o.rounds = std::max(1, std::stoi(value));
    else if (name == "--only" && (value == "gateway" || value == "libpq" || value == "libpq-prepared")) o.only = value;
    else if (name == "--subscribers") o.subscribers = std::stoi(value);
    else if (name == "--anonymous-inserts") o.anonymous_inserts = std::stoi(value);
    else if (name == "--bulk-token") o.bulk_token = value;
    else if (name == "--bulk-inserters") o.bulk_inserters = std::stoi(value);
    else if (name == "--gateway-pid") o.gateway_pid = value;
    else {
      std::cerr << "unknown argument " << arg << "\n";
      return 2;
    }
  }
  try {
    // Runs the chosen load once for the given seconds and leaves, without the rounds, the realtime
    // part, the bulk inserts or the memory check.
    if (!o.only.empty()) {
      const double rate = o.only == "gateway"  ? run_gateway(o)
                          : o.only == "libpq" ? run_libpq(o, Reference::plain)
                                              : run_libpq(o, Reference::prepared);
      std::cout << "gateway: only=" << o.only << " rps=" << static_cast<long long>(rate) << std::endl;
      return 0;
    }
    std::vector<double> gateway_rates, plain_rates, prepared_rates, beside_rates, ratios, prepared_ratios, beside_ratios,
        insert_rates;
    for (int round = 0; round < o.rounds; ++round) {
      // The sides take turns going first, so none always meets a cooler machine.
      double gateway = 0, plain = 0, prepared = 0, beside = 0, inserts = 0;
      for (int turn = 0; turn < 4; ++turn) {
        // Round 0 runs the cases 0 1 2 3, round 1 runs 1 2 3 0, and round 4 is back to the order
        // of round 0. Every case runs once per round whatever the order.
        switch ((round + turn) % 4) {
          case 0: gateway = run_gateway(o); break;
          case 1: plain = run_libpq(o, Reference::plain); break;
          case 2: prepared = run_libpq(o, Reference::prepared); break;
          case 3: beside = run_gateway_beside_anonymous(o, inserts); break;
        }
      }
      gateway_rates.push_back(gateway);
      plain_rates.push_back(plain);
      prepared_rates.push_back(prepared);
      beside_rates.push_back(beside);
      insert_rates.push_back(inserts);
      // Each ratio compares figures from the same round, taken close together in time, so a slow
      // spell of the machine distorts it less. A side that measured 0 gives the ratio 0.
      ratios.push_back(plain > 0 ? gateway / plain : 0);
      prepared_ratios.push_back(prepared > 0 ? gateway / prepared : 0);
      beside_ratios.push_back(gateway > 0 ? beside / gateway : 0);
      std::cout << "  round " << round + 1 << ": gateway " << static_cast<long long>(gateway) << "/s, libpq "
                << static_cast<long long>(plain) << "/s, libpq prepared " << static_cast<long long>(prepared)
                << "/s, gateway beside " << o.anonymous_inserts << " anonymous inserters " << static_cast<long long>(beside)
                << "/s (" << static_cast<long long>(inserts) << " inserts/s refused)" << std::endl;
    }
    const double through_gateway = percentile(gateway_rates, 0.5);
    const double through_libpq = percentile(plain_rates, 0.5);
    const double through_prepared = percentile(prepared_rates, 0.5);
    const double beside_anonymous = percentile(beside_rates, 0.5);
    // The median of the rounds' own ratios, which can differ from dividing the two median rates
    // printed beside it.
    const double ratio = percentile(ratios, 0.5);
    const double prepared_ratio = percentile(prepared_ratios, 0.5);
    const double beside_ratio = percentile(beside_ratios, 0.5);
    std::cout << "filtered select, " << o.clients << " concurrent clients, median of " << o.rounds << " rounds of "
              << o.seconds << " s each:\n"
              << "  through the gateway: " << static_cast<long long>(through_gateway) << " requests/s\n"
              << "  straight through libpq: " << static_cast<long long>(through_libpq) << " queries/s\n"
              << "  ratio: " << ratio << " (goal: at least 0.5)\n"
              << "  straight through libpq, prepared once per connection: " << static_cast<long long>(through_prepared)
              << " queries/s, ratio " << prepared_ratio << "\n"
              << "  through the gateway beside " << o.anonymous_inserts << " anonymous inserters of 1,500 empty rows: "
              << static_cast<long long>(beside_anonymous) << " requests/s, ratio " << beside_ratio
              << " to the gateway alone (goal: at least 0.8)" << std::endl;
    // The parts from here on run once each and one after another, so none of them loads the
    // gateway during the next one's measurement.
    const auto latencies = run_realtime(o);
    std::cout << "insert to realtime event, " << o.subscribers << " subscribers, " << o.inserts << " inserts:\n"
              << "  from sending the insert: p50 " << percentile(latencies.from_send, 0.5) << " ms, p99 "
              << percentile(latencies.from_send, 0.99) << " ms (goal: p99 under 50 ms)\n"
              << "  from its commit: p50 " << percentile(latencies.from_commit, 0.5) << " ms, p99 "
              << percentile(latencies.from_commit, 0.99) << " ms; events missing: " << latencies.missing << "\n";
    const auto beside_bulk = run_read_beside_bulk(o);
    std::cout << "signed-in read beside another user's " << o.bulk_inserters << " parallel inserts of " << o.bulk_rows
              << " rows:\n"
              << "  p95 alone " << beside_bulk.alone_p95 << " ms, beside the inserts " << beside_bulk.beside_p95
              << " ms (goal: under 100 ms), ratio " << (beside_bulk.alone_p95 > 0 ? beside_bulk.beside_p95 / beside_bulk.alone_p95 : 0)
              << "; inserts " << static_cast<long long>(beside_bulk.inserts_per_second) << "/s, " << beside_bulk.busy
              << " of them told the pool was busy\n";
    const auto body_memory = run_anonymous_body(o);
    // The call is expected to be turned away with 404. With any other status the memory figures
    // would describe a different path, so the run stops before printing them.
    if (body_memory.status != 404) throw std::runtime_error("the 48 MB call got " + std::to_string(body_memory.status));
    std::cout << "one anonymous procedure call of " << body_memory.body_mb << " MB of empty objects:\n"
              << "  gateway memory before " << body_memory.before_mb << " MB, peak " << body_memory.peak_mb
              << " MB (goal: under 200 MB), after " << body_memory.after_mb << " MB; peak over the body "
              << body_memory.peak_mb / body_memory.body_mb << "\n";
    // Repeats the results on one line of name=value pairs. The casts drop the fraction of the
    // rates, while the ratios are computed from the full values. Goals appear only as text above,
    // so missing one does not change the exit code.
    std::cout << "gateway: select_rps=" << static_cast<long long>(through_gateway)
              << " libpq_rps=" << static_cast<long long>(through_libpq) << " ratio=" << ratio
              << " libpq_prepared_rps=" << static_cast<long long>(through_prepared) << " ratio_prepared=" << prepared_ratio
              << " select_rps_beside_anonymous=" << static_cast<long long>(beside_anonymous)
              << " ratio_beside_anonymous=" << beside_ratio
              << " realtime_p50_ms=" << percentile(latencies.from_send, 0.5)
              << " realtime_p99_ms=" << percentile(latencies.from_send, 0.99)
              << " realtime_after_commit_p99_ms=" << percentile(latencies.from_commit, 0.99)
              << " subscribers=" << o.subscribers << " missing_events=" << latencies.missing
              << " read_p95_alone_ms=" << beside_bulk.alone_p95 << " read_p95_beside_bulk_ms=" << beside_bulk.beside_p95
              << " anon_body_peak_mb=" << body_memory.peak_mb << " anon_body_after_mb=" << body_memory.after_mb << std::endl;
  } catch (const std::exception& error) {
    // A failed part ends the run with 1, unlike the 2 for a bad argument; figures already printed
    // stay, but the summary line is not written.
    std::cerr << "gateway benchmark: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
