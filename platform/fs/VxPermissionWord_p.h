#pragma once

// The permission bits of a mode, or of a file-creation mask, in the SDK's layout: each octal digit
// (owner, group, others) becomes one hexadecimal digit, so 0754 becomes 0x7054.
inline unsigned VxPermissionWordOfMode(unsigned mode)
{
    return ((mode >> 6) & 7u) << 12 | ((mode >> 3) & 7u) << 4 | (mode & 7u);
}

// The mode bits of a permission word; bits outside the SDK's layout are dropped.
inline unsigned VxModeOfPermissionWord(unsigned word)
{
    return ((word >> 12) & 7u) << 6 | ((word >> 4) & 7u) << 3 | (word & 7u);
}
