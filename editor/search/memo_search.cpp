#include "memo_search.h"

#include "memo_edit.h"

bool SearchMemo(MemoEdit& memo, QStringView pattern, const SearchOptions& options,
                const SearchProgress& progress) {
    TextSelection selection{memo.selStart(), memo.selLength()};
    if (!SearchMemo(memo.text(), selection, pattern, options, progress))
        return false;
    memo.setSel(selection.start, selection.length);
    return true;
}
