#pragma once

// How a task of the face task pool ended, as its submitter sees it: plain data that the submitter
// owns and reuses frame after frame, written by the pool under its own lock.
struct SVxFaceTaskCompletion {
    enum EState { Idle, Pending, Finished, Dropped };
    EState state = Idle;
    int result = 0;
};
