#pragma once

class CTNHttpTaskParameter;

// The blocking form of a request: runs the request on a thread of its own (a transport that a
// CTNDownloadRequestEvent sets going) while the calling thread waits, without processing its
// events, for at most waitMilliseconds. Answers whether the request ended within the wait. Either
// way the request's thread has ended when this returns, so its response may be read; a request cut
// off by the wait leaves the response failed with an empty text. The request stays the caller's.
bool executeBlocking(CTNHttpTaskParameter* task, unsigned waitMilliseconds = 60000);
