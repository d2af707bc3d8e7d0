/*
 * The handler only stores the signal's number, as little else is allowed inside one.
 */
#include "platform/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() {
  std::signal(SIGINT, NoteStop);
  std::signal(SIGTERM, NoteStop);
}

int StopSignal() { return stopSignal; }
