#pragma once

#include <string>

// How many of this process's threads bear the name, as the system keeps it (15 characters at most).
int countThreadsNamed(const std::string& name);

// Waits up to five seconds until `count` threads bear the name: a thread names itself once it runs,
// which can be after its creator has returned; and CVxThread::wait returns once the thread has
// finished its work, while the system lists it until it has also exited.
bool waitForThreadsNamed(const std::string& name, int count);
