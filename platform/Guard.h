// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where a failure inside an event handler is caught: every
// control's handler runs through a Guard, which passes the failure's message to
// its sink (a message box in the editor, the exit status in the export tool)
// and lets the program go on. Handlers of events that arrive in streams (mouse
// moves) report a failure once: the same failure again is not reported until
// one of them has run through.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace kstv::platform {

using FailureSink = std::function<void(const std::string& message)>;

class Guard {
 public:
  explicit Guard(FailureSink sink) : sink_(std::move(sink)) {}

  // Runs handler; a failure it raises goes to the sink.
  void Run(const std::function<void()>& handler) const;
  // The same for a handler of a stream of events.
  void RunRepeating(const std::function<void()>& handler) const;

  // handler wrapped so that it runs guarded, for connecting to a control;
  // arguments the handler does not take (a signal's) are dropped.
  template <class F>
  auto Wrap(F handler) const {
    return [this, handler](auto&&... args) { Run([&] { Call(handler, args...); }); };
  }

  // The same for a stream of events.
  template <class F>
  auto WrapRepeating(F handler) const {
    return [this, handler](auto&&... args) { RunRepeating([&] { Call(handler, args...); }); };
  }

  // Reports a failure caught elsewhere (the palette timer).
  void Report(const std::string& message) const { sink_(message); }

 private:
  // Calls handler with the arguments it takes; kept out of Wrap's nested lambda,
  // where clang 14 rejects the discarded branch.
  template <class F, class... A>
  static void Call(const F& handler, A&&... args) {
    if constexpr (std::is_invocable_v<const F&, A...>)
      handler(std::forward<A>(args)...);
    else
      handler();
  }

  FailureSink sink_;
  mutable std::string lastRepeated_;  // the failure a stream last reported
};

}  // namespace kstv::platform
