#pragma once

#include "ThreadHandOver.h"

#include <QObject>

#include <functional>

// The hand-over to the thread it is made on, through Qt's event loop there.
class EventLoopHandOver final : public ThreadHandOver {
 public:
  void Post(std::function<void()> operation) override;
  void ServeUntil(const std::function<bool()>& done) override;

 private:
  QObject context_;  // where the operations are queued; those left are dropped with it
};
