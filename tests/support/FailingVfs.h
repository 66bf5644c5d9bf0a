// A SQLite VFS over the platform's own that fails writes or reads on command: the failing disk of tests.
#pragma once

namespace engine::test {

/// Registers the VFS "failing" once (not as the default). Writes pass through until armed.
void RegisterFailingVfs();
/// From now on, let `okWrites` more writes through and fail every later one (disk full); -1 disarms.
void FailWritesAfter(int okWrites);
/// From now on, let `okReads` more read transactions through and fail every later one at once with
/// the same disk I/O error (writes fail with it too, as each starts by reading); -1 disarms.
void FailReadsAfter(int okReads);

}  // namespace engine::test
