#pragma once

// Writes one of the facade's fixed messages (an empty or already filled slot) at error level.
void VxcLogFacadeError(const char* message);
