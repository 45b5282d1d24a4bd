/*
 * Turns SIGTERM and SIGINT into reads on a non-blocking signalfd instead of handler calls, and
 * drains the requests waiting there; each full read of a signalfd_siginfo consumes one pending
 * signal.
 */
#include "platform/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

int BlockTerminationSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  const int descriptor = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (descriptor < 0) return -1;
  if (pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

void TakeTerminationSignals(int descriptor) {
  signalfd_siginfo info;
  for (;;) {
    const ssize_t n = read(descriptor, &info, sizeof info);
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN on the non-blocking descriptor, or any other short result, ends the drain, so the
    // call never blocks.
    if (n != static_cast<ssize_t>(sizeof info)) return;  // none left (EAGAIN)
  }
}
