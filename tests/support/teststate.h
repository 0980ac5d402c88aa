#pragma once
// What the test runner puts back before each test: the program's state
// (ResetProgramState) and what Qt keeps from one test to the next.

// Every program-wide cache, counter and switch at its start-up state; no key
// or mouse button held (QTest leaves the modifiers of its last event, and a
// button pressed without its release); the clipboard empty; the colour
// dialog's custom colours as before the first test.
void ResetTestState();
