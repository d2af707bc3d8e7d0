#pragma once
// A tool asked to stop (Ctrl+C, or SIGTERM from the desktop or a test) ends its work
// at the next safe point and cleans up after itself, instead of dying with its
// temporary folders left behind.

// From now on SIGINT, SIGTERM and (where there is one) SIGHUP only note that a stop
// was asked for, and a write to a closed pipe fails instead of ending the program.
void CatchStopSignals();

// The signal that asked to stop, or 0 while none did.
int StopSignal();
