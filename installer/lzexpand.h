#pragma once
// The four operations of the Windows decompression library, on SZDD files
// and host paths.

#include <QString>
#include <cstdint>

enum : int {
    LZERROR_BADINHANDLE = -1,
    LZERROR_BADOUTHANDLE = -2,
    LZERROR_READ = -3,
    LZERROR_WRITE = -4,
};

enum class LzOpen { Read, Create };

// The full name recorded in a compressed file: its own name with the last
// character replaced by the one the header records (or, when none is
// recorded, without the "_" the compressor added). Returns 1, or -1 when the
// file cannot be read as a compressed file or records no usable character.
int GetExpandedName(const QString& source, QString& expanded);

// A handle, or -1. Read opens a compressed file and checks its header;
// Create makes (or empties) a file for the expanded bytes.
int LZOpenFile(const QString& path, LzOpen mode);

// Expands the whole source into the target and returns the number of bytes
// written, or a negative LZERROR_ code: LZERROR_READ when the data are
// truncated, corrupt or yield another length than the header records,
// LZERROR_WRITE when the target cannot take them.
std::int64_t LZCopy(int source, int target);

void LZClose(int handle);
