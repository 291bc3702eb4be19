#include "CTNCommand.h"

CTNCommand::~CTNCommand() = default;
