#pragma once
// A file installed as a whole: its bytes go into a new temporary file beside
// the target, which takes the target's place only once it is complete. A
// copy that fails halfway leaves the old file exactly as it was, and a target
// that is a symbolic link is replaced by the new file, never written through.

#include <QString>
#include <sys/types.h>

class ReplacementFile {
public:
    // target: the host path of the file to install.
    explicit ReplacementFile(QString target);
    // Removes the temporary file unless it has taken the target's place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Makes the empty temporary file; its descriptor, or -1 when it cannot be
    // made (no such directory, no rights, or the target is neither a
    // file nor a link).
    int create();
    const QString& temporaryPath() const { return temporary_; }

    // Gives the new file the permissions of a program when executable is
    // set, writes it to the disk and puts it in the target's place. False
    // when any of that fails; the old target then stays as it was.
    bool commit(bool executable);

private:
    void discard();

    QString target_;
    QString temporary_;
    int fd_ = -1;
    bool replacing_ = false; // a file or link of the target's name exists
    bool committed_ = false;
};
