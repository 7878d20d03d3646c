// A FIFO for tests of code that must never block on one. Should a read
// block anyway, a watchdog opens the writing end after a few seconds and
// closes it, so the reader sees the end of the file and the test fails
// instead of hanging. Made for a writer, the watchdog opens the reading end
// instead and holds it open, so that the writer's lines go nowhere rather
// than raise SIGPIPE.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace curbside::testing {

class BlockingFifo {
 public:
  enum class Waiting { Reader, Writer };

  explicit BlockingFifo(std::filesystem::path path, Waiting waiting = Waiting::Reader)
      : path_(std::move(path)), waiting_(waiting) {
    made_ = mkfifo(path_.c_str(), 0600) == 0;
    watchdog_ = std::thread([this] { Watch(); });
  }
  ~BlockingFifo() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    watchdog_.join();
  }
  BlockingFifo(const BlockingFifo&) = delete;
  BlockingFifo& operator=(const BlockingFifo&) = delete;

  bool made() const { return made_; }
  // The watchdog had to free a reader (or writer) stuck on the FIFO.
  bool readerBlocked() {
    const std::lock_guard lock(mutex_);
    return blocked_;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    if (changed_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; })) return;
    blocked_ = true;
    if (waiting_ == Waiting::Writer) {
      // Opening the reading end never waits, and frees the writer's open.
      const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
      changed_.wait(lock, [this] { return done_; });
      if (fd >= 0) close(fd);
      return;
    }
    // Non-blocking: with no reader the open fails and is tried again.
    while (!done_) {
      lock.unlock();
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lock.lock();
    }
  }

  std::filesystem::path path_;
  Waiting waiting_;
  bool made_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  bool blocked_ = false;
  std::thread watchdog_;
};

}  // namespace curbside::testing
