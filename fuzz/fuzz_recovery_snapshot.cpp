// The crash-recovery snapshot reader on any bytes; what it takes comes back
// the same after being written and read again.

#include "recovery_format.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Snapshot> snapshot = parseSnapshot(bytes);
    if (!snapshot)
        return 0;
    const std::optional<Snapshot> again = parseSnapshot(snapshotBytes(*snapshot));
    if (!again || again->fileName != snapshot->fileName || again->text != snapshot->text ||
        again->encoding != snapshot->encoding || again->lineEnds != snapshot->lineEnds)
        std::abort();
    return 0;
}
