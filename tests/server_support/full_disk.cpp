/*
 * Puts a layer in front of SQLite's default VFS that can pretend that the disk is full. Each
 * opened file is a small wrapper with the real file's memory right behind it, and the method table
 * passes calls on to that one. While the shared flag is set, writes and the growth of shared
 * memory fail instead. Disk installs the layer and switches the flag for the whole process, so a
 * Disk must exist before the database is opened.
 */
#include "server_support/full_disk.h"

#include <atomic>
#include <cerrno>
#include <stdexcept>

#include <sqlite3.h>

namespace xq::server {
namespace {

std::atomic<bool> g_isFull{false};

/// A file of the usual kind, followed in memory by the one that it passes everything to.
struct File {
    // This must stay the first member, since SQLite's sqlite3_file pointer is cast to File and
    // back.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* fileOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

// SQLite keeps a pointer to the registered VFS, so it has to last as long as the process.
sqlite3_vfs g_vfs{};
sqlite3_vfs* g_real = nullptr;

sqlite3_file* real(sqlite3_file* file) {
    return fileOf(file)->real();
}

const sqlite3_io_methods& methodsOf(sqlite3_file* file) {
    return *real(file)->pMethods;
}

int write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    // Even overwriting existing bytes fails, while reads, truncation and syncs still reach the
    // real file.
    if (g_isFull) return SQLITE_FULL;
    return methodsOf(file).xWrite(real(file), data, size, offset);
}

int mapShared(sqlite3_file* file, int page, int pageSize, int extend, void volatile** memory) {
    // Shared memory holds the index of the write-ahead log. Only a call that may enlarge it is
    // refused; regions that exist can still be mapped.
    if (g_isFull && extend) return SQLITE_IOERR_SHMSIZE;
    return methodsOf(file).xShmMap(real(file), page, pageSize, extend, memory);
}

const sqlite3_io_methods METHODS{
    .iVersion = 3,
    .xClose = [](sqlite3_file* file) { return methodsOf(file).xClose(real(file)); },
    .xRead = [](sqlite3_file* file, void* data, int size,
                sqlite3_int64 offset) { return methodsOf(file).xRead(real(file), data, size, offset); },
    .xWrite = write,
    .xTruncate = [](sqlite3_file* file,
                    sqlite3_int64 size) { return methodsOf(file).xTruncate(real(file), size); },
    .xSync = [](sqlite3_file* file, int flags) { return methodsOf(file).xSync(real(file), flags); },
    .xFileSize = [](sqlite3_file* file,
                    sqlite3_int64* size) { return methodsOf(file).xFileSize(real(file), size); },
    .xLock = [](sqlite3_file* file, int lock) { return methodsOf(file).xLock(real(file), lock); },
    .xUnlock = [](sqlite3_file* file, int lock) { return methodsOf(file).xUnlock(real(file), lock); },
    .xCheckReservedLock =
        [](sqlite3_file* file, int* reserved) {
            return methodsOf(file).xCheckReservedLock(real(file), reserved);
        },
    .xFileControl =
        [](sqlite3_file* file, int operation, void* argument) {
            return methodsOf(file).xFileControl(real(file), operation, argument);
        },
    .xSectorSize = [](sqlite3_file* file) { return methodsOf(file).xSectorSize(real(file)); },
    .xDeviceCharacteristics =
        [](sqlite3_file* file) { return methodsOf(file).xDeviceCharacteristics(real(file)); },
    .xShmMap = mapShared,
    .xShmLock = [](sqlite3_file* file, int offset, int count,
                   int flags) { return methodsOf(file).xShmLock(real(file), offset, count, flags); },
    .xShmBarrier = [](sqlite3_file* file) { methodsOf(file).xShmBarrier(real(file)); },
    .xShmUnmap = [](sqlite3_file* file, int remove) { return methodsOf(file).xShmUnmap(real(file), remove); },
    .xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int size,
                 void** memory) { return methodsOf(file).xFetch(real(file), offset, size, memory); },
    .xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset,
                   void* memory) { return methodsOf(file).xUnfetch(real(file), offset, memory); },
};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* opened, int openFlags, int* outFlags) {
    File* wrapper = fileOf(opened);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null unless the
    // real file has its own.
    wrapper->base.pMethods = nullptr;
    const int result = g_real->xOpen(g_real, name, wrapper->real(), openFlags, outFlags);
    // The usual files are all of version 3.
    const sqlite3_io_methods* methods = wrapper->real()->pMethods;
    if (methods && methods->iVersion >= METHODS.iVersion) wrapper->base.pMethods = &METHODS;
    return result;
}

/// Puts itself in front of the usual files of the process, once and for good, since a database keeps
/// the files that it has opened.
void install() {
    // A static is initialised once, even with several threads. A second run would find this layer
    // as the default and make it forward to itself. A failed registration is not tried again, so
    // each later Disk throws as well.
    static const bool installed = [] {
        g_real = sqlite3_vfs_find(nullptr);
        // The copy keeps the other entries, such as deleting files, on the real functions.
        g_vfs = *g_real;
        g_vfs.zName = "full-disk";
        // SQLite allocates this many bytes per file. If File takes 8 and the real file 120, it
        // allocates 128, and real() points at byte 8.
        g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
        g_vfs.pNext = nullptr;
        g_vfs.xOpen = open;
        // While the flag is set, the system error matches the pretended failure.
        g_vfs.xGetLastError = [](sqlite3_vfs*, int size, char* text) {
            return g_isFull ? ENOSPC : g_real->xGetLastError(g_real, size, text);
        };
        // The 1 makes this the default VFS, so databases opened without naming one go through it.
        return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
    }();
    if (!installed) throw std::runtime_error("Cannot put a disk under the files");
}

}  // namespace

Disk::Disk() {
    install();
}

Disk::~Disk() {
    // The flag outlives the object, so a test that ends early would otherwise leave the disk full
    // for the next one.
    makeRoom();
}

void Disk::fill() {
    // This also reaches files that are already open through the layer, from their next write on.
    g_isFull = true;
}

void Disk::makeRoom() {
    g_isFull = false;
}

}  // namespace xq::server
