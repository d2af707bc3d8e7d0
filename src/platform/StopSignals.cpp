#include "platform/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() {
  std::signal(SIGINT, NoteStop);
  std::signal(SIGTERM, NoteStop);
#ifdef SIGHUP
  std::signal(SIGHUP, NoteStop);  // the terminal it ran in was closed
#endif
#ifdef SIGPIPE
  // A reader that went away (`| head`) would otherwise end the program at its next
  // write, before it removes what it made; the write fails instead, and the work goes on.
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

int StopSignal() { return stopSignal; }
