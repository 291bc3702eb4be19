#pragma once

#include <QString>

// Installs the process's crash handler for SEGV, BUS, ILL, FPE and ABRT. On such a signal it writes
// a text report (signal, fault address, instruction, process, thread, the return addresses of the
// stack and the memory map: addresses and file names, never the contents of memory) to the folder
// (made when missing) + the local time as "/yyyy-MM-dd-HH-mm-ss" + "TarneloCrash.dmp", replacing a
// file of that name, and lets the signal end the process as it would have. The handler runs on a
// stack of its own, so that a stack overflow of the main thread still reports. Call once, on the
// main thread, before other threads exist.
void installCrashDumpFilter(const QString& folder);
