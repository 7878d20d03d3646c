// Holds the write lock of a preference store the way another copy of the
// game or the sqlite3 shell would, for end-to-end tests of a store that is
// busy. Prints "locked" once the lock is held, waits until WATCH_FILE
// contains TEXT (the game has started), then keeps the lock SECONDS longer.
// Usage: hold_store_lock STORE WATCH_FILE TEXT SECONDS
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

bool Contains(const char* file, const std::string& text) {
  std::ifstream in(file, std::ios::binary);
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return content.find(text) != std::string::npos;
}

bool WaitFor(const char* file, const std::string& text, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!Contains(file, text)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: hold_store_lock STORE WATCH_FILE TEXT SECONDS\n");
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(argv[1], &db) != SQLITE_OK ||
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "hold_store_lock: cannot lock %s: %s\n", argv[1], sqlite3_errmsg(db));
    return 2;
  }
  std::printf("locked\n");
  std::fflush(stdout);
  if (!WaitFor(argv[2], argv[3], std::chrono::seconds(30))) {
    std::fprintf(stderr, "hold_store_lock: %s never showed \"%s\"\n", argv[2], argv[3]);
    return 3;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(std::stod(argv[4])));
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return 0;
}
