// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a recovery file on a worker thread, so that a step costs the GUI
// thread no disk write and no sync. Each job is the file's whole new state
// (its bytes, or its removal), taken from the caller as a snapshot: the
// worker touches nothing else. The latest job wins over one not yet started,
// at most one write is in flight, and each write is the usual temporary,
// sync and rename (game/FileWrite.h).
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/FileRead.h"

namespace kstv {

class RecoveryWriter {
 public:
  struct Job {
    std::filesystem::path File;
    std::optional<std::vector<uint8_t>> Bytes;  // none: the file is removed
    std::vector<InputFile> Inputs;              // the files no write may replace
  };
  // outcome runs on the worker thread whenever a job's outcome differs from
  // the last one's: the failure's text (a FileError's), or empty after a
  // success that follows a failure.
  explicit RecoveryWriter(std::function<void(const std::string& failure)> outcome);
  // Finishes the job waiting, then ends the thread.
  ~RecoveryWriter();
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  // Queues job in place of any job not yet started.
  void Put(Job job);
  // Returns once no job waits and none is in flight.
  void Wait();

 private:
  void Run();

  std::function<void(const std::string&)> outcome_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> waiting_;
  bool busy_ = false;
  bool ending_ = false;
  std::string last_;    // the last outcome, worker-side
  std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace kstv
