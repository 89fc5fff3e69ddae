#pragma once
// Looking up a control or menu item by its name. A name that finds nothing
// is a fault of the program: it is reported as a warning (which the tests
// turn into a failure) and the caller goes on without the control, never
// reading through a null pointer. A window made when first needed
// (ChildMakers) is made by its first look-up.

#include "child_makers.h"

#include <QObject>
#include <QtGlobal>

inline void reportMissingChild(const char* name) {
    qWarning("Tagwright: Bedienelement \"%s\" fehlt", name);
}

template <typename T> T* namedChild(const QObject& root, const char* name) {
    T* child = root.findChild<T*>(name);
    if (!child) {
        const ChildMakers* makers = ChildMakers::of(root);
        if (makers && makers->make(name))
            child = root.findChild<T*>(name);
    }
    if (!child)
        reportMissingChild(name);
    return child;
}
