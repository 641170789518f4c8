// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/EventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <stdexcept>

namespace kstv::bench {

namespace {

// Bounds the wait, so that a widget which asks for a new repaint in every pass ends in an
// exception instead of a hang.
constexpr int MaxPasses = 500;

// Counts every event the application delivers while it is installed.
class EventCounter : public QObject {
 public:
  EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  long Count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    ++count_;
    // False lets the event go on to its receiver; true would swallow it, and the work to be timed
    // would not happen.
    return false;
  }

 private:
  long count_ = 0;
};

}  // namespace

void DrainEventLoop() {
  EventCounter counter;
  for (int pass = 0; pass < MaxPasses; ++pass) {
    const long before = counter.Count();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents reports nothing, so an unchanged count is the sign of rest. Handling an event
    // may post others, hence another pass after each one that delivered something.
    if (counter.Count() == before) return;
  }
  throw std::runtime_error("the event loop did not come to rest");
}

}  // namespace kstv::bench
