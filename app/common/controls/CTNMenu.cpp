/*
 * Swallows mouse releases, so QMenu never gets to act on them.
 */
#include "CTNMenu.h"

void CTNMenu::mouseReleaseEvent(QMouseEvent*) { }
