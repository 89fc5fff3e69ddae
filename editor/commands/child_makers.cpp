/*
 * Keeps functions by object name in a direct child of the owner and runs them on request.
 */
#include "child_makers.h"

ChildMakers::ChildMakers(QObject* owner) : QObject(owner) {}

ChildMakers* ChildMakers::of(const QObject& owner) {
    return owner.findChild<ChildMakers*>(QString(), Qt::FindDirectChildrenOnly);
}

void ChildMakers::add(const char* name, std::function<void()> make) {
    makers_[name] = std::move(make);
}

// The entry stays after the call, so making the window only once is up to the maker, as in
// MadeWhenNeeded::get().
bool ChildMakers::make(const char* name) const {
    const auto maker = makers_.find(name);
    if (maker == makers_.end())
        return false;
    maker->second();
    return true;
}

void ChildMakers::clear() {
    makers_.clear();
}
