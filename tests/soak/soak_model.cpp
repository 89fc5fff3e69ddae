/*
 * Predicts what the editor should hold and save: a document's text, caret and selection, and the
 * bytes of its file in a given encoding. Edits go through insert() or adopt(), which end in
 * remember(), so that recent gathers the successive states until settle() cuts it down to the
 * present one. A state names its encoding by its index in soakEncodings().
 */
#include "soak_model.h"

#include "file_text.h"
#include "iconv.h"

#include <QHash>
#include <algorithm>

namespace {

// Where the encoding menu lists the encoding, or nothing when it does not.
bool placeInMenu(SoakEncoding& encoding) {
    const QList<EncodingGroup> groups = encodingGroups();
    for (int g = 0; g < groups.size(); ++g)
        for (int i = 0; i < groups[g].encodings.size(); ++i)
            if (groups[g].encodings[i] == TextEncoding{encoding.name, encoding.byteOrderMark}) {
                encoding.group = g;
                encoding.item = i;
                encoding.title = encodingTitle(groups[g].encodings[i]);
                return true;
            }
    return false;
}

QList<SoakEncoding> makeEncodings() {
    const QList<SoakEncoding> wanted{
        {"windows-1252", false, "WINDOWS-1252", false},
        {"UTF-8", false, "UTF-8", true},
        {"UTF-8", true, "UTF-8", true},
        {"UTF-16LE", true, "UTF-16LE", true},
        {"ISO-8859-15", false, "ISO-8859-15", false},
        {"windows-1251", false, "WINDOWS-1251", false},
    };
    QList<SoakEncoding> offered;
    // Copied, since placeInMenu() fills in the menu place and title. Entries not offered are left
    // out, which moves later indices down.
    for (SoakEncoding encoding : wanted)
        if (placeInMenu(encoding))
            offered.append(encoding);
    return offered;
}

QByteArray byteOrderMark(const SoakEncoding& encoding) {
    if (!encoding.byteOrderMark)
        return {};
    // The second mark is little-endian UTF-16, the only other encoding in the table that has one.
    return encoding.iconvName == "UTF-8" ? QByteArray("\xEF\xBB\xBF") : QByteArray("\xFF\xFE");
}

} // namespace

const QList<SoakEncoding>& soakEncodings() {
    static const QList<SoakEncoding> encodings = makeEncodings();
    return encodings;
}

bool fieldShows(const QString& field, const SoakEncoding& encoding) {
    const QString named = "Zeichenkodierung: " + encoding.title;
    // The title must end there or be followed by a comma or dash, so that one title which merely
    // begins another does not match it.
    return field == named || field.startsWith(named + ",") || field.startsWith(named + " –");
}

// Converts code point by code point and caches each result. "a\n" in UTF-8 looks up "UTF-8:a" and
// "UTF-8:\r\n"; the byte order mark is not part of the key, as it is put in front separately.
QByteArray savedBytes(const QString& text, const SoakEncoding& encoding) {
    static QHash<QString, QByteArray> known;
    QByteArray bytes = byteOrderMark(encoding);
    for (char32_t ch : text.toUcs4()) {
        const QString line = ch == U'\n' ? QStringLiteral("\r\n") : QString::fromUcs4(&ch, 1);
        const QString key = encoding.iconvName + ':' + line;
        auto found = known.find(key);
        if (found == known.end()) {
            QByteArray saved;
            for (char32_t part : line.toUcs4())
                saved += savedAs(part, encoding.iconvName);
            found = known.insert(key, saved);
        }
        bytes += *found;
    }
    return bytes;
}

void ModelDocument::insert(const QString& text) {
    // With caret 2 and anchor 5, inserting "x" replaces three units at 2 and leaves both at 3.
    const int from = std::min(caret, anchor);
    state.text.replace(from, std::abs(caret - anchor), text);
    caret = anchor = from + static_cast<int>(text.size());
    state.changed = true;
    remember();
}

void ModelDocument::erase(bool backwards) {
    if (!hasSelection()) {
        // At the text's edge nothing is deleted, so the changed mark and recent stay as they are.
        if (backwards ? caret == 0 : caret == state.text.size())
            return;
        // Selects the neighbouring character first, which lets insert() remove a surrogate pair
        // whole.
        move(!backwards, true);
    }
    insert({});
}

// Positions count UTF-16 units, so 😀 is a step of 2. With caret 5 and anchor 2, a plain move right
// ends at 5 and left at 2.
void ModelDocument::move(bool right, bool extend) {
    int to = caret;
    if (right && to < state.text.size())
        to += state.text[to].isHighSurrogate() ? 2 : 1;
    else if (!right && to > 0)
        to -= state.text[to - 1].isLowSurrogate() ? 2 : 1;
    // Without extending, a selection collapses to its edge.
    if (!extend && hasSelection())
        to = right ? std::max(caret, anchor) : std::min(caret, anchor);
    moveTo(to, extend);
}

void ModelDocument::moveTo(int position, bool extend) {
    caret = position;
    if (!extend)
        anchor = caret;
}

void ModelDocument::adopt(const QString& text) {
    // Equal text leaves the changed mark alone, unlike insert(), which always sets it.
    if (text != state.text) {
        state.text = text;
        state.changed = true;
    }
    caret = anchor = static_cast<int>(text.size());
    remember();
}

void ModelDocument::remember() {
    // Compared with the last entry only: going from A to B and back to A is kept as three states.
    if (recent.isEmpty() || recent.last() != state)
        recent.append(state);
}

void ModelDocument::settle() {
    recent = {state};
}

QString describeState(const DocumentState& state) {
    QString text = state.text;
    text.replace('\n', "\\n").replace('\t', "\\t");
    // Measured after escaping, so a line break counts as two characters.
    if (text.size() > 60)
        text = text.left(25) + " … " + text.right(25);
    // One arg() call fills all the places at once, so a "%1" within the text is not replaced.
    return QString("%1, %2%3, \"%4\"")
        .arg(state.fileName.isEmpty() ? QString("unbenannt") : state.fileName,
             QString::fromLatin1(soakEncodings().value(state.encoding).name),
             soakEncodings().value(state.encoding).byteOrderMark ? "-bom" : "",
             text)
        + (state.changed ? " (geändert)" : "");
}
