#pragma once

// Marks what the program exports for plug-ins. Everything else is built with hidden visibility.
#define VX_EXPORT __attribute__((visibility("default")))
