/*
 * Rebuilds the pthread mutex behind a std::recursive_mutex in place, with the recursive type and
 * the priority-inheritance protocol. It returns false when the attributes or the new
 * initialisation are refused.
 */
#include "plugin/PriorityInheritance.h"

#include <pthread.h>

bool MakePriorityInheriting(std::recursive_mutex& mutex) noexcept
{
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0)
    {
        return false;
    }
    bool done = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
                pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0;
    if (done)
    {
        // The handle is glibc's recursive pthread mutex, unlocked and unused: initialised anew
        // with the protocol added.
        pthread_mutex_t* handle = mutex.native_handle();
        pthread_mutex_destroy(handle);
        done = pthread_mutex_init(handle, &attributes) == 0;
        if (!done)
        {
            // Tries to initialise the destroyed handle again as a plain recursive mutex, so that
            // it is not left destroyed when inheritance is refused.
            pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_NONE);
            pthread_mutex_init(handle, &attributes);
        }
    }
    pthread_mutexattr_destroy(&attributes);
    return done;
}
