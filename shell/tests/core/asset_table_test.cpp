// Serving the embedded front end: lookup order, content types, fresh decompression per request.
#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <deque>

#include "core/asset_table.h"
#include "core/content_type.h"

namespace quorl::shell {
namespace {

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A small asset table built the way the embedding tool builds it.
class Fixture {
 public:
  // Compresses `raw` and records an entry that points at the stored result. `size` goes in as the
  // room in the buffer and comes back as the bytes written, so the blob must be cut to it before
  // the entry takes its length. The path and blob are stored first, because the entry is made from
  // the stored copies, not from the arguments.
  void add(std::string path, const Bytes& raw) {
    Bytes compressed(BrotliEncoderMaxCompressedSize(raw.size()) + 64);
    std::size_t size = compressed.size();
    EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(),
                                      raw.data(), &size, compressed.data()));
    compressed.resize(size);
    paths_.push_back(std::move(path));
    blobs_.push_back(std::move(compressed));
    entries_.push_back({paths_.back(), blobs_.back().data(), blobs_.back().size()});
  }
  void add(std::string path, std::string_view text) { add(std::move(path), bytes_of(text)); }
  // Stores the four bytes as they are, without compressing them, to get an entry that is found by
  // its path but cannot be decompressed.
  void add_corrupt(std::string path) {
    paths_.push_back(std::move(path));
    blobs_.push_back({0xff, 0xff, 0xff, 0xff});
    entries_.push_back({paths_.back(), blobs_.back().data(), blobs_.back().size()});
  }
  // The entries point at blobs the fixture owns, so the fixture has to live at least as long as
  // the use of the table.
  AssetTable table() const { return AssetTable(entries_); }

 private:
  // Adding to the end of a deque leaves the existing elements where they are, so entries made
  // earlier stay valid as the fixture grows. A move of the fixture keeps them valid too, but the
  // entries of a copy would still point into the original.
  std::deque<std::string> paths_;
  std::deque<Bytes> blobs_;
  std::vector<AssetEntry> entries_;
};

// Only the opening bytes of each format are needed, since these samples serve to test sniffing and
// are not opened as real files.
const Bytes kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
const Bytes kWasm = {0, 'a', 's', 'm', 1, 0, 0, 0};
const Bytes kWoff2 = {'w', 'O', 'F', '2', 0, 1, 0, 0};

// Holds both `/help` and `/help/index.html`, so that the order of the lookup decides which one is
// served.
Fixture front_end() {
  Fixture f;
  f.add("/index.html", "<!doctype html><div id=root></div>");
  f.add("/about.html", "<p>about</p>");
  f.add("/help/index.html", "<p>help</p>");
  f.add("/help", "plain file named help");
  f.add("/assets/index-AbC_12-x.js", "export {}");
  f.add("/assets/boot-12345678.css", "body{}");
  f.add("/assets/engine-abcdefgh.wasm", kWasm);
  f.add("/fonts/Inter-Bold.woff2", kWoff2);
  f.add("/quorl-icon.png", kPng);
  f.add("/favicon.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
  f.add("/third-party-notices.txt", "notices");
  f.add("/_headers", "/*\n  X-Frame-Options: DENY");
  f.add("/assets/pdf.worker-aaaaaaaa.mjs", "self.onmessage = null");
  f.add("/locales.json", "{}");
  return f;
}

TEST(AssetTable, LooksUpThePathThenHtmlThenIndexThenThePage) {
  const auto fixture = front_end();
  const auto table = fixture.table();
  struct Case {
    const char* request;
    const char* key;
    bool page_instead;
  };
  // `/help` finds the plain file before the index inside the folder is tried. `/help/` finds
  // neither and gets the page, with `page_instead` set. `/` and an empty path also lead to
  // `/index.html`, but as a direct hit, so the flag stays false.
  for (const Case& c : {
           Case{"/", "/index.html", false},
           Case{"", "/index.html", false},
           Case{"/index.html", "/index.html", false},
           Case{"/about", "/about.html", false},
           Case{"/help", "/help", false},
           Case{"/help/", "/index.html", true},
           Case{"/projects/proj-1/schematic", "/index.html", true},
           Case{"/assets/missing-00000000.js", "/index.html", true},
       }) {
    // Reset for each case, so a true left by an earlier one cannot hide a flag that was not set.
    bool page_instead = false;
    auto key = table.resolve_key(c.request, &page_instead);
    EXPECT_EQ(key, c.key) << c.request;
    EXPECT_EQ(page_instead, c.page_instead) << c.request;
  }
}

TEST(AssetTable, WithoutAPageAnUnknownPathIsNotFound) {
  Fixture f;
  f.add("/app.js", "1");
  // With no `/index.html` in the table there is nothing to fall back on, so the answer is empty.
  EXPECT_FALSE(f.table().serve("/nothing").has_value());
  EXPECT_TRUE(f.table().serve("/app.js").has_value());
}

TEST(AssetTable, ServesTheDecompressedBytesIdenticallyEveryTime) {
  Fixture f;
  Bytes big(300'000);
  // Gives varied bytes that are the same on every run: index 1 gives 7919 >> 5 = 247, and index 2
  // gives 494, which is cut to 238.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>((i * 7919) >> 5);
  f.add("/index.html", "page");
  f.add("/assets/big-00000000.js", big);
  const auto table = f.table();
  auto first = table.serve("/assets/big-00000000.js");
  auto second = table.serve("/assets/big-00000000.js");
  ASSERT_TRUE(first && second);
  // Both answers are compared with the original rather than with each other, so the same damage in
  // both would still be noticed.
  EXPECT_EQ(first->body, big);
  EXPECT_EQ(second->body, big);
}

TEST(AssetTable, OnlyTheSandboxWorkerCarriesItsOwnPolicy) {
  auto fixture = front_end();
  fixture.add("/assets/agent-sandbox-worker.js", "self.onmessage = null");
  const auto table = fixture.table();
  auto worker = table.serve("/assets/agent-sandbox-worker.js");
  ASSERT_TRUE(worker.has_value());
  EXPECT_EQ(worker->headers.at("Content-Security-Policy"),
            "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'");
  // The `.map` path is not in the fixture and gets the page instead; its empty headers show that
  // the policy goes with the exact worker path, not with a prefix of it.
  for (const char* other : {"/", "/assets/index-AbC_12-x.js", "/assets/agent-sandbox-worker.js.map"})
    EXPECT_TRUE(table.serve(other)->headers.empty()) << other;
}

TEST(AssetTable, AnEntryTheHostWritesAnswersInsteadOfTheEmbeddedOne) {
  auto fixture = front_end();
  fixture.add("/quorl-endpoints.js", "window.__QUORL_ENDPOINTS__ = {};");
  auto table = fixture.table();
  // Set after the table was built, under a path that already has an embedded entry. The type must
  // still follow the `.js` name, and the answer must not count as the fallback page.
  table.answer_with("/quorl-endpoints.js", bytes_of("window.__QUORL_ENDPOINTS__ = {\"url\":\"http://127.0.0.1:41001/\"};"));
  auto served = table.serve("/quorl-endpoints.js");
  ASSERT_TRUE(served.has_value());
  EXPECT_EQ(std::string(served->body.begin(), served->body.end()),
            "window.__QUORL_ENDPOINTS__ = {\"url\":\"http://127.0.0.1:41001/\"};");
  EXPECT_EQ(served->content_type, "text/javascript");
  EXPECT_FALSE(served->page_instead);
}

TEST(AssetTable, CorruptDataIsNotServed) {
  Fixture f;
  f.add_corrupt("/index.html");
  // The request does find `/index.html`, so the empty answer comes from the failed decompression
  // and not from the lookup.
  EXPECT_FALSE(f.table().serve("/").has_value());
}

TEST(AssetTable, ContentTypeFollowsTheRequestedPathAndTheBytes) {
  const auto fixture = front_end();
  const auto table = fixture.table();
  struct Case {
    const char* request;
    const char* type;
  };
  // `/projects/proj-1` has no entry and takes the page's type. `/_headers` is served as itself,
  // but a name without an extension and plain text content also ends up as `text/html`.
  for (const Case& c : {
           Case{"/", "text/html"},
           Case{"/index.html", "text/html"},
           Case{"/projects/proj-1", "text/html"},
           Case{"/about", "text/html"},
           Case{"/assets/index-AbC_12-x.js", "text/javascript"},
           Case{"/assets/pdf.worker-aaaaaaaa.mjs", "text/javascript"},
           Case{"/assets/boot-12345678.css", "text/css"},
           Case{"/assets/engine-abcdefgh.wasm", "application/wasm"},
           Case{"/fonts/Inter-Bold.woff2", "font/woff2"},
           Case{"/quorl-icon.png", "image/png"},
           Case{"/favicon.svg", "image/svg+xml"},
           Case{"/third-party-notices.txt", "text/plain"},
           Case{"/locales.json", "application/json"},
           Case{"/_headers", "text/html"},
       }) {
    auto served = table.serve(c.request);
    ASSERT_TRUE(served) << c.request;
    EXPECT_EQ(served->content_type, c.type) << c.request;
  }
}

TEST(ContentType, SvgByNameWinsAndSniffedBytesBeatTheExtension) {
  // The same PNG bytes give two results: the `.svg` name overrides them, while the `.js` name
  // yields to them. Plain text sniffs as nothing, so `/x.ICO` is decided by its extension in
  // either case, and an unknown extension falls back to `text/html`.
  EXPECT_EQ(content_type_for("/x.svg", kPng), "image/svg+xml");
  EXPECT_EQ(content_type_for("/logo.js", kPng), "image/png");
  EXPECT_EQ(content_type_for("/x.ICO", bytes_of("text")), "image/vnd.microsoft.icon");
  EXPECT_EQ(content_type_for("/x.unknown", bytes_of("text")), "text/html");
  EXPECT_EQ(content_type_for("/fonts/Inter-Regular.ttf", Bytes{0, 1, 0, 0, 0, 12}), "font/ttf");
}

}  // namespace
}  // namespace quorl::shell
