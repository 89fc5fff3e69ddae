// The trial's operations drawn from a seed: the same seed gives the same
// sequence on every machine (the generator and its use are fixed here).

#include "trial.h"

#include <QStringList>
#include <array>
#include <random>

namespace {

// Turns a seed into the list of operations a run applies, and an operation back into a line to
// print. One table of kinds, weights and names serves both: generateOperations draws a kind by its
// weight, describe looks up its name. A single generator feeds every draw, so the number and order
// of draws belong to what a seed means: one draw more or less shifts all that follow. Most
// operations carry only raw numbers, which the run reduces to what the open documents offer at
// that moment.
struct Weighted {
    OperationKind kind;
    // A share of the sum of all weights, not a percentage: 16 of 139 for typing. An entry with
    // weight 0 would never be drawn.
    int weight;
    const char* name;
};

// How often each operation is drawn, and its name in a printed sequence.
constexpr std::array kOperations{
    Weighted{OperationKind::Type, 16, "type"},
    Weighted{OperationKind::TypeReturn, 4, "Enter"},
    Weighted{OperationKind::TypeTab, 2, "Tab"},
    Weighted{OperationKind::Paste, 4, "paste"},
    Weighted{OperationKind::PasteLarge, 1, "paste a long text"},
    Weighted{OperationKind::SetCaret, 6, "caret to"},
    Weighted{OperationKind::Select, 6, "select"},
    Weighted{OperationKind::KeyLeft, 3, "Left"},
    Weighted{OperationKind::KeyRight, 3, "Right"},
    Weighted{OperationKind::Element, 8, "element"},
    Weighted{OperationKind::Link, 2, "link"},
    Weighted{OperationKind::Anchor, 2, "anchor"},
    Weighted{OperationKind::Image, 2, "image"},
    Weighted{OperationKind::Colour, 1, "colour"},
    Weighted{OperationKind::HexColour, 1, "hex colour"},
    Weighted{OperationKind::Palette, 2, "palette"},
    Weighted{OperationKind::Table, 2, "table"},
    Weighted{OperationKind::Wizard, 1, "wizard"},
    Weighted{OperationKind::Undo, 10, "undo"},
    Weighted{OperationKind::Redo, 4, "redo"},
    Weighted{OperationKind::Find, 3, "find"},
    Weighted{OperationKind::FindNext, 2, "F3"},
    Weighted{OperationKind::Replace, 2, "replace"},
    Weighted{OperationKind::ReplaceAll, 2, "replace all"},
    Weighted{OperationKind::SwitchDocument, 4, "switch to document"},
    Weighted{OperationKind::NewDocument, 2, "new document"},
    Weighted{OperationKind::Save, 3, "save"},
    Weighted{OperationKind::Close, 2, "close"},
    Weighted{OperationKind::Reopen, 2, "reopen"},
    Weighted{OperationKind::SaveEncoding, 2, "save in encoding"},
    Weighted{OperationKind::Highlight, 1, "switch highlighting"},
    Weighted{OperationKind::Spelling, 1, "switch spelling"},
    Weighted{OperationKind::LargeDocuments, 1, "switch large documents"},
    Weighted{OperationKind::Backspace, 4, "Backspace"},
    Weighted{OperationKind::Delete, 2, "Delete"},
    Weighted{OperationKind::ShiftSelect, 3, "Shift+arrow"},
    Weighted{OperationKind::CutCopy, 2, "cut or copy"},
    Weighted{OperationKind::CloseTags, 1, "switch closing tags"},
    Weighted{OperationKind::TypeEndTag, 6, "type </"},
    Weighted{OperationKind::AutoIndent, 1, "switch auto-indent"},
    Weighted{OperationKind::IndentedLine, 4, "indented line"},
    Weighted{OperationKind::GoToLine, 2, "go to line"},
    Weighted{OperationKind::CaretInTag, 2, "caret into a tag"},
    Weighted{OperationKind::FindInFiles, 1, "find in files"},
    Weighted{OperationKind::Session, 1, "restart with the last session"},
    Weighted{OperationKind::UndoRedo, 3, "undo and redo"},
};

// What typing draws from: plain letters, blanks and markup characters,
// umlauts and the euro sign, and characters code page 1252 cannot hold
// (one outside the basic plane).
const QStringList kTyped{"a",  "b",  "Wort", " ",  "<",  ">",  "&", "\"", "=", "/", "ä", "ö",
                         "ü",  "Ä",  "ß",    "€",  "Ω",  "中", QString::fromUtf8("\xF0\x9F\x98\x80"),
                         "<B>", "</B>", "x"};
// An indented line: its blanks and tabs, then what follows them.
const QStringList kIndents{" ", "\t", "  ", "\t "};
// None starts with a blank or tab, so the line's indentation is exactly the piece taken from
// kIndents.
const QStringList kLineStarts{"<LI>", "Wort", "a", "<TD>x"};

// Mixes CR LF, lone CR and lone LF because pasting must turn each into CR LF: "a\rb" has to arrive
// as "a\r\nb".
const QStringList kPasted{"eins\r\nzwei", "a\rb", "c\nd", "\r\n", "<P>\tText", "Ü\r\n€"};

// Advances the caller's generator by one draw for the count and one for each piece. The result is
// never empty and has at most 16 characters, four times "Wort" for instance.
QString typedText(std::mt19937_64& random) {
    QString text;
    const int pieces = 1 + int(random() % 4);
    for (int i = 0; i < pieces; ++i)
        text += kTyped[qsizetype(random() % quint64(kTyped.size()))];
    return text;
}

} // namespace

// The draws do not depend on the number of steps, so a shorter run of a seed is the beginning of a
// longer one. Zero steps give an empty list.
std::vector<Operation> generateOperations(quint64 seed, int steps) {
    std::mt19937_64 random(seed);
    int total = 0;
    for (const Weighted& w : kOperations)
        total += w.weight;
    std::vector<Operation> operations;
    for (int i = 0; i < steps; ++i) {
        // The remainder is taken in 64 bits before narrowing; narrowing first could give a
        // negative pick.
        int pick = int(random() % quint64(total));
        size_t k = 0;
        // Walks the weights until the pick falls inside one: 21 passes Type (16, leaves 5) and
        // TypeReturn (4, leaves 1) and stops at TypeTab. As the pick is below the total, the walk
        // ends before the table does.
        while (pick >= kOperations[k].weight)
            pick -= kOperations[k++].weight;
        // Braces evaluate their values from left to right, which fixes which draw becomes a and
        // which b; function arguments would leave that open.
        Operation op{kOperations[k].kind, quint32(random()), quint32(random()), {}};
        // Only typing and the two replacements draw further numbers for their text. Pasting and
        // the indented line choose theirs from a and b, and the other kinds keep an empty text.
        if (op.kind == OperationKind::Type)
            op.text = typedText(random);
        else if (op.kind == OperationKind::Paste)
            op.text = kPasted[qsizetype(op.a % quint32(kPasted.size()))];
        else if (op.kind == OperationKind::Replace || op.kind == OperationKind::ReplaceAll)
            op.text = typedText(random);
        else if (op.kind == OperationKind::IndentedLine)
            op.text = kIndents[qsizetype(op.a % quint32(kIndents.size()))] +
                      kLineStarts[qsizetype(op.b % quint32(kLineStarts.size()))];
        operations.push_back(op);
    }
    return operations;
}

QString describe(const Operation& operation) {
    QString name;
    // A kind missing from the table would print with an empty name.
    for (const Weighted& w : kOperations)
        if (w.kind == operation.kind)
            name = w.name;
    QString text = operation.text;
    // Keeps each operation on one printed line and makes the kind of line end visible.
    text.replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t");
    // The text is filled in last, so a percent sign with a digit in it could not be taken for a
    // place to fill. Pasting with a = 7 and b = 9 takes entry 7 % 6 = 1 and gives: paste (7, 9)
    // "a\rb".
    return QString("%1 (%2, %3)%4")
        .arg(name)
        .arg(operation.a)
        .arg(operation.b)
        .arg(text.isEmpty() ? QString() : " \"" + text + "\"");
}
