/*
 * Keeps the observer list free of nulls and duplicates, and turns a pending change into one round
 * of SubjectChanged calls. The flag is cleared before anyone is told, so a change marked by an
 * observer waits for the next notify.
 */
#include "gui/ISubject.h"

#include "gui/IObserver.h"

#include <algorithm>

void ISubject::AddObserver(IObserver* observer)
{
    if (observer && std::find(mObservers.begin(), mObservers.end(), observer) == mObservers.end())
    {
        mObservers.push_back(observer);
    }
}

void ISubject::RemoveObserver(IObserver* observer)
{
    std::erase(mObservers, observer);
}

void ISubject::NotifyObservers()
{
    if (!mChanged)
    {
        return;
    }
    mChanged = false;
    // A copy, so an observer may detach itself while being told.
    const std::vector<IObserver*> observers = mObservers;
    for (IObserver* observer : observers)
    {
        observer->SubjectChanged(*this);
    }
}
