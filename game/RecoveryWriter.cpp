// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/RecoveryWriter.h"

#include <exception>

#include "config/Errors.h"
#include "game/FileWrite.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

// Writes or removes recovery files on a worker thread, so that callers of Put need not wait for
// the disk. Put leaves a job under the mutex, Run takes it and carries it out unlocked, and Wait
// blocks until no job is waiting or running.
void Carry(const RecoveryWriter::Job& job) {
  if (job.Bytes) {
    WriteFile(job.File, *job.Bytes, job.Inputs);
    return;
  }
  std::error_code ec;
  fs::remove(job.File, ec);
  if (ec) throw FileError(job.File.string(), "cannot be removed: " + ec.message());
}

}  // namespace

RecoveryWriter::RecoveryWriter(std::function<void(const std::string&)> outcome)
    : outcome_(std::move(outcome)), thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void RecoveryWriter::Put(Job job) {
  {
    const std::lock_guard lock(mutex_);
    // Replaces a job not yet started: only the newest state matters.
    waiting_ = std::move(job);
  }
  changed_.notify_all();
}

void RecoveryWriter::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ || ending_; });
    // A job still waiting at the end is carried out first.
    if (!waiting_) return;  // ending, with nothing left to write
    Job job = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    lock.unlock();
    std::string failure;
    try {
      Carry(job);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    // Repeats of one failure are reported once, and a success after it reports an empty text. The
    // call comes from the worker while busy_ is set, so outcome must not call Wait.
    if (failure != last_) {
      last_ = failure;
      if (outcome_) outcome_(failure);
    }
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace kstv
