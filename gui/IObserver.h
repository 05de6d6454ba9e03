// Something that wants to hear when a control was marked changed (the editor's panels).
#pragma once

class ISubject;

class IObserver
{
  public:
    virtual ~IObserver() = default;
    // Called from the dirty scan on the GUI thread (no plug-in lock held).
    virtual void SubjectChanged(ISubject& subject) = 0;
};
