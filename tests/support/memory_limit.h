#pragma once

class QProcess;

namespace quillon::test {

// Limits the memory of the program that process starts, and of it only, to megabytes:
// its address space, or under AddressSanitizer (whose shadow alone takes terabytes of
// address space) the resident memory the sanitizer lets it hold, freed memory reused at
// once, so that what counts is what the program holds. Past it the program dies.
void limitMemory(QProcess& process, int megabytes);

} // namespace quillon::test
