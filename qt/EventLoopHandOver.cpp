/*
 * Queues operations for the thread of the context object and runs them there while ServeUntil
 * waits.
 */
#include "EventLoopHandOver.h"

#include <QCoreApplication>

#include <utility>

void EventLoopHandOver::Post(std::function<void()> operation) {
  QMetaObject::invokeMethod(&context_, std::move(operation), Qt::QueuedConnection);
}

// It sleeps until an event arrives, so a change that makes done true must come with one, such as a
// posted operation.
void EventLoopHandOver::ServeUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}
