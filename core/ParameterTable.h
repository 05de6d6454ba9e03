// The looper's parameter definitions: the described parameter indexes, in four constant tables.
#pragma once

#include "commands/ParamHandlerEntry.h"
#include "commands/ParameterIndex.h"
#include "commands/ValueMappings.h"

class IPlugBase;

// Command parameters: buttons whose handlers act as if pressed, and the track selectors. A
// state or preset load stores their values without running them (the plug-in then selects
// the stored tracks itself).
bool IsCommandIndex(int index);

// Defines every described parameter on the plug-in's parameter list (which must already hold
// kParameterCount entries) and stores each descriptor's address in handlerTable[index].
void InitParameters(IPlugBase& plug, const ParamHandlerEntry* (&handlerTable)[kParameterCount]);
