#pragma once
// Program-wide caches, counters and switches register here how they return to
// their start-up state. Tests reset them all before every test (the test
// runner does), so no test depends on what another one left behind. The
// class registry and the notifier are not among them: tests install those
// themselves for the time they need them.

// Adds a reset; meant for the initialisation of a namespace-scope constant in
// the file that holds the state. Returns true.
bool RegisterProgramStateReset(void (*aReset)());
// Runs every registered reset (tests only: nothing may be in use that relies
// on the state, such as a running load or paint).
void ResetProgramState();
