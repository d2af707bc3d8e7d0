#pragma once
// The three standard descriptors. A program started with one of them closed
// (`vellmoor 2>&-`) would hand that number to the next file it opens, such as the
// connection to the X server, and every line meant for the standard error would then
// be written into that connection. Each program calls this first.

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is not open.
void EnsureStandardDescriptors();
