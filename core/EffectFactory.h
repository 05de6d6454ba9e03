// Creates one looper instance for a host, as the exported entry points do.
#pragma once

#include "plugin/VstAbi.h"

// Constructs a Doravo under the process-wide entry lock (instances are made one at a time,
// whichever threads the host calls from) and returns its effect record; null when no instance
// could be made. The host destroys the instance with effClose.
AEffect* CreateEffect(audioMasterCallback hostCallback);
