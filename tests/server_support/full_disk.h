#pragma once

namespace xq::server {

/// The disk under the SQLite files that this process opens once one of these is made. When it is full,
/// writes fail, and so does making room for a file's shared memory, with ENOSPC as the reason.
class Disk {
public:
    Disk();
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;
    /// Makes room.
    ~Disk();

    void fill();
    void makeRoom();
};

}  // namespace xq::server
