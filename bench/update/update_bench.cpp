// Verify + install of one update package, timed in this process: the minisign check of the
// package and its atomic install into a fresh install folder. Prints milliseconds per round.
//   update-bench PACKAGE SIGNATURE_FILE PUBLIC_KEY_SETTING WORK_FOLDER ROUNDS
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/updates/install_folder.h"
#include "core/updates/minisign.h"

namespace fs = std::filesystem;
using namespace quorl::shell::updates;

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: update-bench PACKAGE SIGNATURE_FILE PUBLIC_KEY_SETTING WORK_FOLDER ROUNDS\n";
    return 2;
  }
  const fs::path package = argv[1], work = argv[4];
  std::ifstream signature_in(argv[2]);
  const std::string signature_text((std::istreambuf_iterator<char>(signature_in)), {});
  const auto key = std::get<PublicKey>(parse_public_key(argv[3]));
  const auto signature = std::get<SignatureFile>(parse_signature_file(signature_text));
  for (int round = 0; round < std::stoi(argv[5]); ++round) {
    const auto root = work / ("install-" + std::to_string(round));
    fs::create_directories(root / "versions/1.0.0");
    fs::create_directory_symlink("versions/1.0.0", root / "current");
    const auto start = std::chrono::steady_clock::now();
    if (auto problem = verify_file(key, signature, package); !problem.empty()) {
      std::cerr << problem << "\n";
      return 1;
    }
    if (auto problem = install_package(root, package, "2.0.0"); !problem.empty()) {
      std::cerr << problem << "\n";
      return 1;
    }
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::cout << ms << "\n";
    fs::remove_all(root);
  }
  return 0;
}
