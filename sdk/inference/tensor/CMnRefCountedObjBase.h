#pragma once

#include "CVxRefCountedObjBase.h"

// The engine's objects (interpreters, sessions, pipelines, backends, executions, tensors) share the
// SDK's counted base: the creator holds the first count, and every holder that keeps a pointer takes
// one of its own (usually through CMnRefPtr) and gives it back when it lets go.
using CMnRefCountedObjBase = CVxRefCountedObjBase;

template <typename T> using CMnRefPtr = CVxRefPtr<T>;
