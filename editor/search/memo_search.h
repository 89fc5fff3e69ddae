#pragma once
// The text search on a document's text control: a found occurrence becomes
// the control's selection.

#include "search_memo.h"

class MemoEdit;

bool SearchMemo(MemoEdit& memo, QStringView pattern, const SearchOptions& options,
                const SearchProgress& progress = {});
