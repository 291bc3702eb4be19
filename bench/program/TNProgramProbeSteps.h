#pragma once

// What the benchmarks' program probes share: each runs the program through its entry function in a
// process of its own and acts on its windows as the window system delivers a user's input, once the
// program's state allows.

#include <functional>

class QWidget;

// CLOCK_MONOTONIC in nanoseconds, the clock the benchmark that started the probe reads too.
long long monotonicNs();

// Shown and exposed on the display.
bool exposed(QWidget* widget);

// Calls `done` once the condition holds, checking on every pass of the event loop. When it has not
// held within `limitMs`, the probe says what it waited for on standard error and ends with 3.
void when(std::function<bool()> condition, std::function<void()> done, const char* awaited, int limitMs = 120000);

// A left click at the widget's middle, through its window as the window system delivers it.
void click(QWidget* widget);

// Calls `done` once the GUI thread has been on time for a short timer for 300 ms (or 5 s have
// passed), so that what follows is not mixed up with the work of the step before.
void whenSettled(std::function<void()> done);
