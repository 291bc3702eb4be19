#pragma once

// Mesa's software renderer (llvmpipe; Debian 12 has 22.3) lets a context that maps, copies or
// presents a texture walk the recorded scenes of every other context of its display without their
// lock, while each of those contexts records, ends and frees its scenes on its own thread inside its
// GL calls: two contexts in the driver at once can follow a pointer into memory just freed. So on
// such a renderer the process makes its GL and EGL calls one at a time: every entry of the SDK's
// function table holds this lock during its call, and so do the SDK's EGL calls and the live
// window's surface while it paints and presents. A wait for a fence goes without it: the driver's
// wait reads no scene, and a thread that waits for another's frame must not hold up every context.
//
// Until the first context has told its renderer (VxOpenGLDriverLockNoteRenderer) the calls are
// serialised; after a renderer that draws on a GPU they are not, unless a software one was seen.
//
// Threads: any. A thread that holds the lock may take it again.
class CVxOpenGLDriverLock {
public:
    CVxOpenGLDriverLock();
    ~CVxOpenGLDriverLock();

    CVxOpenGLDriverLock(const CVxOpenGLDriverLock&) = delete;
    CVxOpenGLDriverLock& operator=(const CVxOpenGLDriverLock&) = delete;

private:
    bool m_held;
};

// The GL_RENDERER text of a context just made (null when it has none).
void VxOpenGLDriverLockNoteRenderer(const char* renderer);

// Whether the process's GL calls take the lock now.
bool VxOpenGLDriverCallsSerialised();
