#pragma once
// Crash recovery. Every changed document is snapshotted a few seconds after
// typing stops, and at least every half minute while it goes on, into a
// session folder of this run under $XDG_STATE_HOME/tagwright/recovery/, made
// when the run's first document window opens. The session holds a lock (with
// the process id) for as long as the run lives;
// a session whose lock nobody holds is left from a run that ended without
// cleaning up. A snapshot goes when its document is saved or closed, the
// session when the program ends normally.
//
// Snapshots live only in the recovery folder: they never touch the user's
// own files.

#include "recovery_format.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class TForm1;
class TMainForm;

class Recovery : public QObject {
    Q_OBJECT
public:
    explicit Recovery(TMainForm* mainForm);
    ~Recovery() override;

    // $XDG_STATE_HOME/tagwright/recovery (normally ~/.local/state/...).
    static QString directory();
    // This run's session folder; empty before the first document window and
    // when none could be made (then nothing is snapshotted).
    QString sessionPath() const { return sessionPath_; }

    // Snapshots the document window's changes from now on.
    void watch(TForm1* window);
    // Writes the window's snapshot now (or removes it when unchanged). Of a
    // large text only the first part of its copy is taken at once, the rest
    // in the next turns of the event loop; the snapshot holds the text as it
    // was when the copy was done.
    void snapshotNow(TForm1* window);
    // Whether the copy of a large text for its snapshot is still being taken.
    bool snapshotsUnderWay() const;
    // Waits until every snapshot handed to the writer is written, and every
    // one that went after it is removed.
    void waitForWrites() const;
    // The window closes: its snapshot goes at once.
    void forget(TForm1* window);
    // Off: changes are no longer snapshotted.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // At start: offers the snapshots of runs that are no longer alive, once,
    // and restores them as changed documents or removes them.
    void offerRestore();

    // The session or a snapshot could not be written (error: the errno of
    // the failing call): the user is told once per run, never again.
    void reportFailure(int error);

private:
    class Session;
    struct Found {
        std::vector<std::unique_ptr<Session>> sessions;
        std::vector<Snapshot> snapshots;
        int damaged = 0;
    };
    bool openSession();
    Found claimAbandonedSessions() const;
    // The number of snapshots that could not be restored.
    int restore(const std::vector<Snapshot>& snapshots);

    TMainForm* mainForm_;
    std::unique_ptr<Session> session_;
    QString sessionPath_;
    int nextSnapshot_ = 1;
    bool enabled_ = true;
    bool failureReported_ = false;
};
