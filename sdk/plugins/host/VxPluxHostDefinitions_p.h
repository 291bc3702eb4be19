#pragma once

// Fills the process-wide definition tables with every object type's properties; the host does it
// once when it is made, before any plug-in runs.
void VxPluxRegisterHostDefinitions();
