#pragma once

#include <QtGlobal>

class QProcess;

namespace quillon::test {

// The largest address space, in bytes, of the program that process starts, and of it only:
// its allocations beyond it fail (new throws, QImage comes out empty), and so do the
// threads it starts, whose stacks count against it as well.
void limitAddressSpace(QProcess& process, qint64 bytes);

} // namespace quillon::test
