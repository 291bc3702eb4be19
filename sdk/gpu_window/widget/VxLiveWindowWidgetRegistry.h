#pragma once

class CVxStreamingContext;
class IVxLiveWindowWidget;

// Every live window widget of the process, so that a streaming context that goes away can take its
// frames back from all of them. A widget enters when it is made and leaves when it goes.
//
// Threads: GUI thread only, no lock.

// A null widget is ignored.
void registerLiveWindowWidget(IVxLiveWindowWidget* widget);
void unregisterLiveWindowWidget(IVxLiveWindowWidget* widget);
// Every registered widget lets go of a frame that came from the context.
void detachLiveWindowWidgetsFrom(CVxStreamingContext* context);
