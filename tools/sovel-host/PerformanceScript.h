// A performance script: timed parameter changes, MIDI messages, transport and state actions
// for an offline render. One action per line:
//
//   <time> set <parameter name or index> <normalized value 0..1>
//   <time> midi <status> <data1> [<data2>]      (decimal or 0x.. hex bytes)
//   <time> transport play|stop
//   <time> chunk save|load <file>
//   <time> program <number>
//
// <time> is seconds ("1.5" or "1.5s") or whole samples ("66150smp"). "#" starts a comment.
// Parameter names may contain spaces: everything between "set" and the value is the name.
// Events() are in file order; ScriptPlayer orders them by time, keeping file order among
// equal times.
#pragma once

#include "ScriptEvent.h"

#include <string>
#include <vector>

struct ScriptError
{
    int line;
    std::string message;
};

class PerformanceScript
{
  public:
    // Parses the whole text. On any malformed line the script stays empty and Errors() says why,
    // so a render never runs half a script.
    bool Parse(const std::string& text);
    bool LoadFile(const std::string& path);

    const std::vector<ScriptEvent>& Events() const { return mEvents; }
    const std::vector<ScriptError>& Errors() const { return mErrors; }
    std::string ErrorText() const;

  private:
    bool ParseLine(const std::string& line, int lineNumber, std::vector<ScriptEvent>& events);
    void Fail(int lineNumber, const std::string& message);

    std::vector<ScriptEvent> mEvents;
    std::vector<ScriptError> mErrors;
};
