// Forwards every call to the default VFS; xWrite answers SQLITE_FULL once the armed budget is spent,
// and shared locks of the journal index (one begins every read transaction) fail once the read budget is.
#include "FailingVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace engine::test {
namespace {

// Looked up on each call rather than kept. This VFS is registered as a non-default one, so the
// null name goes on finding the platform's and no call comes back here.
sqlite3_vfs* Real() { return sqlite3_vfs_find(nullptr); }
// Negative lets every write through, zero fails each one, and a positive number counts down by one
// per write. One counter serves all files opened through this VFS, so database and journal writes
// spend the same budget.
std::atomic<int> budget{-1};
std::atomic<int> readBudget{-1};

// SQLite allocates szOsFile bytes and hands them over as a sqlite3_file*, so `base` has to stay
// the first member for the casts to hold. `real` points into the same allocation, just behind this
// struct; the alignment keeps sizeof(File) a multiple of 8, so what follows starts aligned too.
struct alignas(8) File {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), p, n, o); }
// After FailWritesAfter(2) two writes pass (2 -> 1 -> 0) and the third gets SQLITE_FULL. The
// budget then stays at 0, so later writes fail as well until it is set again. A refused write
// leaves the real file untouched.
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  int b = budget.load();
  if (b == 0) return SQLITE_FULL;
  if (b > 0) budget.store(b - 1);
  return R(f)->pMethods->xWrite(R(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) { return R(f)->pMethods->xTruncate(R(f), s); }
int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return R(f)->pMethods->xFileSize(R(f), s); }
int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
int CheckReserved(sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); }
int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int ShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
  return R(f)->pMethods->xShmMap(R(f), i, sz, ext, p);
}
// Only taking a shared lock is counted. Releases and exclusive locks go straight through, so locks
// already held can still be given back once the budget is spent.
int ShmLock(sqlite3_file* f, int o, int n, int fl) {
  // Not SQLITE_BUSY, which SQLite would retry after a real sleep.
  if ((fl & SQLITE_SHM_LOCK) != 0 && (fl & SQLITE_SHM_SHARED) != 0) {
    const int b = readBudget.load();
    // Returned before the real file is asked, so no lock is taken that somebody would have to
    // release.
    if (b == 0) return SQLITE_IOERR_SHMLOCK;
    if (b > 0) readBudget.store(b - 1);
  }
  return R(f)->pMethods->xShmLock(R(f), o, n, fl);
}
void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return R(f)->pMethods->xFetch(R(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); }

// The entries are positional and must keep the order of sqlite3_io_methods. Version 3 tells SQLite
// that the table reaches as far as xFetch and xUnfetch; with 1 it would not use the shared memory
// methods, and ShmLock would never see a read begin.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReserved,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // The default VFS's own file object lives right after File, in the room that RegisterFailingVfs
  // adds to szOsFile.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  // Cleared so that pMethods reads as null below if the real open fails before setting it.
  std::memset(file->real, 0, static_cast<std::size_t>(Real()->szOsFile));
  int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
  // SQLite calls xClose even after a failed open when pMethods is set, so the outer file has
  // methods exactly when the real one does. Otherwise Close would go through a null table, or a
  // half-opened real file would never be closed.
  file->base.pMethods = file->real->pMethods != nullptr ? &kMethods : nullptr;
  return rc;
}
int Delete(sqlite3_vfs*, const char* n, int s) { return Real()->xDelete(Real(), n, s); }
int Access(sqlite3_vfs*, const char* n, int fl, int* r) { return Real()->xAccess(Real(), n, fl, r); }
int FullPathname(sqlite3_vfs*, const char* n, int sz, char* out) { return Real()->xFullPathname(Real(), n, sz, out); }
void* DlOpen(sqlite3_vfs*, const char* n) { return Real()->xDlOpen(Real(), n); }
void DlError(sqlite3_vfs*, int n, char* m) { Real()->xDlError(Real(), n, m); }
void (*DlSym(sqlite3_vfs*, void* h, const char* s))(void) { return Real()->xDlSym(Real(), h, s); }
void DlClose(sqlite3_vfs*, void* h) { Real()->xDlClose(Real(), h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return Real()->xRandomness(Real(), n, out); }
int Sleep(sqlite3_vfs*, int us) { return Real()->xSleep(Real(), us); }
int CurrentTime(sqlite3_vfs*, double* t) { return Real()->xCurrentTime(Real(), t); }
int GetLastError(sqlite3_vfs*, int n, char* m) { return Real()->xGetLastError(Real(), n, m); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return Real()->xCurrentTimeInt64(Real(), t); }

}  // namespace

void RegisterFailingVfs() {
  // Static because SQLite keeps the pointer after registration.
  static sqlite3_vfs vfs{};
  // The name doubles as the mark of an earlier call: it is null only before the first one.
  if (vfs.zName != nullptr) return;
  // Version 2 is the one that adds xCurrentTimeInt64; the system call members of version 3 stay
  // null and are not announced.
  vfs.iVersion = 2;
  // Room for both objects of one open file. With 8-byte pointers File takes 16 bytes, so the real
  // file begins at offset 16.
  vfs.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
  vfs.mxPathname = Real()->mxPathname;
  vfs.zName = "failing";
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  vfs.xDlOpen = DlOpen;
  vfs.xDlError = DlError;
  vfs.xDlSym = DlSym;
  vfs.xDlClose = DlClose;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = GetLastError;
  vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 0 keeps the platform's VFS as the default. As the default, this one would be what Real()
  // finds, and every call would forward to itself without end.
  sqlite3_vfs_register(&vfs, 0);
}

// Replaces whatever was left of an earlier budget; 0 fails the very next write.
void FailWritesAfter(int okWrites) { budget.store(okWrites); }
void FailReadsAfter(int okReads) { readBudget.store(okReads); }

}  // namespace engine::test
