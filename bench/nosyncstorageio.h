#pragma once

#include "posixstorageio.h"

// The system calls with syncs skipped: what an operation costs apart from
// waiting for the disk.
class CNoSyncStorageIo : public CPosixStorageIo {
public:
    int Fdatasync(int) override { return 0; }
    int Fsync(int) override { return 0; }
};
