// A SQLite VFS over the platform's own that fails writes or reads on command: the failing disk of tests.
#pragma once

namespace engine::test {

/// Registers the VFS "failing" once (not as the default). Writes pass through until armed.
void RegisterFailingVfs();
/// From now on, let `okWrites` more writes through and fail every later one (disk full); -1 disarms.
void FailWritesAfter(int okWrites);
/// While on, every read transaction of a connection through the VFS fails at once with the same
/// disk I/O error (writes fail with it too, as each starts by reading); off lets them through.
void FailReads(bool on);

}  // namespace engine::test
