#pragma once
// Windows that are made only when they are first needed: a dialog nobody
// has opened yet costs the start nothing. Their owner keeps a maker per
// object name in its ChildMakers; looking a child up by that name
// (namedChild) makes it, and so does the owner's member for it.

#include <QByteArray>
#include <QObject>
#include <functional>
#include <map>
#include <utility>

class ChildMakers : public QObject {
    Q_OBJECT
public:
    explicit ChildMakers(QObject* owner);
    // The makers `owner` keeps, or none.
    static ChildMakers* of(const QObject& owner);
    void add(const char* name, std::function<void()> make);
    // Makes the child of that name unless it is made already; false when
    // no child of that name is made here.
    bool make(const char* name) const;
    // No child is made any more: the owner is going.
    void clear();

private:
    std::map<QByteArray, std::function<void()>> makers_;
};

// A window made when it is first used, through this member or by its name.
template <typename T> class MadeWhenNeeded {
public:
    // `make` builds the window, named `name` and owned by the makers' owner.
    void prepare(ChildMakers& makers, const char* name, std::function<T*()> make) {
        make_ = std::move(make);
        makers.add(name, [this] { get(); });
    }
    T* get() {
        if (!made_ && make_)
            made_ = std::exchange(make_, nullptr)();
        return made_;
    }
    operator T*() { return get(); }
    T* operator->() { return get(); }
    T& operator*() { return *get(); }
    // Whether the window has been made yet.
    bool made() const { return made_ != nullptr; }

private:
    std::function<T*()> make_;
    T* made_ = nullptr;
};
