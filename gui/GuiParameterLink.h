// The GUI's way into the plug-in's parameters. The host hears only of its own parameters (index
// below NHostParams()): the editor-only switches after them change and dispatch like any other
// parameter, but no edit gesture or automation value for them ever reaches the host.
#pragma once

class IPlugBase;

// Sets the parameter from a normalized value and dispatches it; tells the host only for the
// host's own parameters. Takes the plug-in lock for the change and the parameter's handler; the
// surface notes the value as shown (the sending control already shows it).
void SendParameterFromGUI(IPlugBase& plug, int index, double normalized);
// Edit gestures; ignored for parameters the host does not know.
void BeginGUIParameterEdit(IPlugBase& plug, int index);
void EndGUIParameterEdit(IPlugBase& plug, int index);
