/*
 * Gives the thumbnail notices empty defaults, so a receiver overrides just those it needs.
 */
#include "CVxIconGetter.h"

CVxIconGetter::~CVxIconGetter() = default;

void CVxIconGetter::onIconReady(SVxIcon*) { }

void CVxIconGetter::onIconReady(SVxIcon*, std::int64_t) { }

void CVxIconGetter::onIconFailed(std::int64_t) { }
