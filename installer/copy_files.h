#pragma once
// The working steps: the free-space check, the directories and the copying
// of the files of section [Dateien] with its progress messages. Each returns
// 1 for success and 0 after it has reported why not.

#include <QString>
#include <cstdint>

// Where a file entry goes: the Windows system directory, the Windows
// directory, or a number (0 the target directory, n the n-th subdirectory).
struct DestinationCode {
    enum class Kind { System, Windows, Number };
    Kind kind = Kind::Number;
    std::int32_t number = 0;

    // "S" or "W" as the first character, otherwise the field's decimal value.
    static DestinationCode parse(const QString& field);
};

// The progress messages' percentage of bytes copied against bytes needed,
// low 16 bits.
std::uint16_t ProgressPercentage(std::int64_t bytesCopied, std::int32_t bytesNeeded);

int CheckDiskSpace();
int CreateDirectories();
int CopyFiles();
int CopyPlainFile(const QString& sourceName, const QString& overwriteFlag, DestinationCode code);
int CopyCompressedFile(const QString& sourceName, const QString& overwriteFlag,
                       DestinationCode code);

// Message 290 filled with its three figures.
QString DiskFullText(std::int32_t bytesNeeded, QChar drive, std::int64_t freeBytes);
// The box for a compressed file whose recorded name cannot be read.
QString ExpandedNameUnreadableText(const QString& sourcePath);

inline constexpr int copyChunkSize = 50000;
