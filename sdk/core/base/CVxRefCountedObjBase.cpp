#include "CVxRefCountedObjBase.h"

CVxRefCountedObjBase::~CVxRefCountedObjBase() = default;
