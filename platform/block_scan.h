#pragma once
// Looking through a text of megabytes for a few kinds of characters (or
// bytes) quickly: the test runs over blocks of a fixed length without
// stopping inside a block, which the compiler turns into vector instructions;
// only a block with a hit is then looked at unit by unit.

#include <QtGlobal>

constexpr qsizetype kScanBlock = 64;

// From `from` on, the start of the first block that holds a unit for which
// test is true, or of the rest shorter than a block: no unit before it does.
template <typename Unit, typename Test>
qsizetype skipBlocksWithout(const Unit* units, qsizetype from, qsizetype size, Test test) {
    for (; from + kScanBlock <= size; from += kScanBlock) {
        // An int, not a bool: the compiler makes vector instructions only of
        // the one.
        int hit = 0;
        for (qsizetype i = 0; i < kScanBlock; ++i)
            hit |= test(units[from + i]);
        if (hit)
            break;
    }
    return from;
}
