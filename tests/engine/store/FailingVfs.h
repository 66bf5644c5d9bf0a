// A SQLite VFS over the platform's own that fails file writes on command: the failing disk of tests.
#pragma once

namespace engine::test {

/// Registers the VFS "failing" once (not as the default). Writes pass through until armed.
void RegisterFailingVfs();
/// From now on, let `okWrites` more writes through and fail every later one (disk full); -1 disarms.
void FailWritesAfter(int okWrites);

}  // namespace engine::test
