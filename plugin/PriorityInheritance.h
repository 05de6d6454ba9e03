#pragma once

#include <mutex>

// Turns a mutex that has never been locked into a priority-inheriting one (keeping it
// recursive), so that a real-time audio thread that has to wait for it lifts the holder to its
// own priority: a host or GUI thread preempted while it holds the lock for a few microseconds
// then no longer keeps the audio thread waiting for as long as the scheduler pleases. False
// (and the mutex as it was) where the system does not offer it.
bool MakePriorityInheriting(std::recursive_mutex& mutex) noexcept;
