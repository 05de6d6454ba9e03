// A list of observers (not owned) and a changed flag. Marking a subject changed does not call
// anyone; the graphics' dirty scan calls NotifyObservers, so observers run once per scan on the
// GUI thread however often the value moved in between.
#pragma once

#include <vector>

class IObserver;

class ISubject
{
  public:
    virtual ~ISubject() = default;

    void AddObserver(IObserver* observer);
    void RemoveObserver(IObserver* observer);
    void MarkChanged() { mChanged = true; }
    bool IsChanged() const { return mChanged; }
    // If changed: clears the flag and tells every observer once.
    void NotifyObservers();

  private:
    std::vector<IObserver*> mObservers;
    bool mChanged = false;
};
