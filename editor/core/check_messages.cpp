/*
 * Turns one Tidy message, given as its code and arguments, into a German sentence. germanMessage
 * first translates those arguments that are Tidy's own words, then looks for a table entry with
 * the same code and the same number of arguments, and has fillIn put the arguments into its text.
 * Without such an entry the result is empty. Nothing is kept between calls.
 */
#include "check_messages.h"

#include <tidy/tidy.h>

namespace {

struct GermanMessage {
    // Given by the name from Tidy's headers, so the table takes on the numbers of the library it
    // is built against.
    unsigned code;
    // Part of the key along with the code: an entry written for 2 arguments is passed over when a
    // message brings 1, so its %2 is never left standing in the sentence. It must therefore be the
    // number Tidy passes, even if a text were to leave one of them out.
    int arguments;
    // UTF-8, as germanMessage reads it. A placeholder has a single digit, and the German sentence
    // may use the arguments in another order or more than once.
    const char* text; // %1, %2, ...: Tidy's arguments in its order
};

// The search takes the first entry that fits, so the order matters only between entries with equal
// code and count. Angle brackets around a placeholder belong to the text, for arguments that are
// bare names: "</%1> fehlt vor %2" with p and <div> gives "</p> fehlt vor <div>".
// REPEATED_ATTRIBUTE shows why the numbers matter: with <img>, a.gif and src it names the third
// argument first, giving "<img>: das Attribut "src" steht doppelt, der Wert "a.gif" gilt nicht".
const GermanMessage kGermanMessages[] = {
    {MISSING_ENDTAG_FOR, 1, "</%1> fehlt"},
    {MISSING_ENDTAG_BEFORE, 2, "</%1> fehlt vor %2"},
    {MISSING_ENDTAG_OPTIONAL, 1, "das entbehrliche </%1> fehlt"},
    {MISSING_STARTTAG, 1, "<%1> fehlt"},
    {MISSING_TITLE_ELEMENT, 0, "das Element <title> fehlt"},
    {INSERTING_TAG, 1, "ein umschließendes <%1> fehlt"},
    {UNEXPECTED_ENDTAG, 1, "unerwartetes </%1>"},
    {UNEXPECTED_ENDTAG_ERR, 1, "unerwartetes </%1>"},
    {UNEXPECTED_ENDTAG_IN, 2, "unerwartetes </%1> in <%2>"},
    {NON_MATCHING_ENDTAG, 2, "%1 passt nicht, erwartet wird </%2>"},
    {COERCE_TO_ENDTAG, 2, "<%1> ist wohl als </%2> gemeint"},
    {DISCARDING_UNEXPECTED, 1, "unerwartetes %1"},
    {UNKNOWN_ELEMENT, 1, "%1 ist kein bekanntes Element"},
    {UNKNOWN_ELEMENT_LOOKS_CUSTOM, 1, "%1 ist kein bekanntes Element"},
    {PROPRIETARY_ELEMENT, 1, "%1 gehört nicht zum W3C-Standard"},
    {REMOVED_HTML5, 1, "das Element %1 gibt es in HTML5 nicht mehr"},
    {ELEMENT_VERS_MISMATCH_WARN, 2, "das Element %1 gibt es in %2 nicht"},
    {ELEMENT_VERS_MISMATCH_ERROR, 2, "das Element %1 gibt es in %2 nicht"},
    {TAG_NOT_ALLOWED_IN, 2, "%1 ist in <%2> nicht erlaubt"},
    {CANT_BE_NESTED, 1, "%1 darf nicht verschachtelt werden"},
    {ILLEGAL_NESTING, 1, "%1 sollte nicht verschachtelt werden"},
    {NESTED_EMPHASIS, 1, "verschachtelte Hervorhebung %1"},
    {TOO_MANY_ELEMENTS, 1, "zu viele %1-Elemente"},
    {TOO_MANY_ELEMENTS_IN, 2, "zu viele %1-Elemente in <%2>"},
    {TRIM_EMPTY_ELEMENT, 1, "leeres Element %1"},
    {ELEMENT_NOT_EMPTY, 1, "%1 ist nicht leer oder nicht geschlossen"},
    {CONTENT_AFTER_BODY, 0, "Inhalt nach dem Ende von <body>"},
    {PREVIOUS_LOCATION, 1, "<%1> steht bereits weiter oben"},
    {PROPRIETARY_ATTRIBUTE, 2, "%1: unbekanntes Attribut \"%2\""},
    {PROPRIETARY_ATTR_VALUE, 2, "%1: unbekannter Attributwert \"%2\""},
    {MISMATCHED_ATTRIBUTE_WARN, 3, "%1: das Attribut \"%2\" ist in %3 nicht erlaubt"},
    {MISMATCHED_ATTRIBUTE_ERROR, 3, "%1: das Attribut \"%2\" ist in %3 nicht erlaubt"},
    {MISSING_ATTRIBUTE, 2, "%1 braucht das Attribut \"%2\""},
    {MISSING_ATTR_VALUE, 2, "%1: das Attribut \"%2\" hat keinen Wert"},
    {BAD_ATTRIBUTE_VALUE, 3, "%1: das Attribut \"%2\" hat den ungültigen Wert \"%3\""},
    {INVALID_ATTRIBUTE, 3, "%1: ungültiger Attributname \"%2\" (Wert \"%3\")"},
    {REPEATED_ATTRIBUTE, 3, "%1: das Attribut \"%3\" steht doppelt, der Wert \"%2\" gilt nicht"},
    {ANCHOR_NOT_UNIQUE, 2, "%1: den Anker \"%2\" gibt es schon"},
    {ID_NAME_MISMATCH, 1, "%1: id und name haben verschiedene Werte"},
    {MISSING_QUOTEMARK, 1, "%1: dem Attributwert fehlt das schließende Anführungszeichen"},
    {MISSING_QUOTEMARK_OPEN, 1, "der Wert des Attributs \"%1\" steht nicht in Anführungszeichen"},
    {SUSPECTED_MISSING_QUOTE, 0, "vermutlich fehlt ein Anführungszeichen im Attributwert"},
    {UNEXPECTED_QUOTEMARK, 1, "%1: unerwartetes oder doppeltes Anführungszeichen"},
    {UNEXPECTED_EQUALSIGN, 1, "%1: unerwartetes \"=\", erwartet wird ein Attributname"},
    {UNEXPECTED_GT, 1, "%1: das schließende \">\" fehlt"},
    {UNEXPECTED_END_OF_FILE, 1, "das Dokument endet unerwartet %1"},
    {UNEXPECTED_END_OF_FILE_ATTR, 1, "%1: das Dokument endet mitten in den Attributen"},
    {UNKNOWN_ENTITY, 1, "nicht maskiertes & oder unbekanntes Zeichen \"%1\""},
    {UNESCAPED_AMPERSAND, 0, "nicht maskiertes &, es sollte als &amp; geschrieben werden"},
    {MISSING_SEMICOLON, 1, "dem Zeichen \"%1\" fehlt das abschließende \";\""},
    {MISSING_SEMICOLON_NCR, 1, "dem Zeichencode \"%1\" fehlt das abschließende \";\""},
    {INVALID_NCR, 2, "%1: ungültiger Zeichencode %2"},
    {INVALID_SGML_CHARS, 2, "%1: ungültiges Zeichen %2"},
    {VENDOR_SPECIFIC_CHARS, 2, "%1: ungültiges Zeichen %2"},
    {APOS_UNDEFINED, 0, "&apos; gibt es nur in XML und XHTML"},
    {MALFORMED_COMMENT, 0, "aufeinander folgende Bindestriche im Kommentar"},
    {MALFORMED_COMMENT_WARN, 0, "aufeinander folgende Bindestriche im Kommentar"},
    {MALFORMED_COMMENT_EOS, 0, "das Dokument endet, bevor der Kommentar geschlossen ist"},
    {BAD_CDATA_CONTENT, 0, "\"</\" mit einem Buchstaben ist hier nicht erlaubt"},
    {DOCTYPE_AFTER_TAGS, 0, "<!DOCTYPE> ist nach Elementen nicht erlaubt"},
    {MALFORMED_DOCTYPE, 0, "fehlerhafte <!DOCTYPE>-Angabe"},
    {FOUND_STYLE_IN_BODY, 0, "<style> steht in <body> statt in <head>"},
    {MOVED_STYLE_TO_HEAD, 0, "<style> steht in <body> statt in <head>"},
    {WHITE_IN_URI, 1, "%1: Leerzeichen in der Adresse"},
    {BACKSLASH_IN_URI, 1, "%1: Backslash in der Adresse, ein Tippfehler?"},
    {ILLEGAL_URI_REFERENCE, 1, "%1: falsch maskierte Adresse"},
    {ESCAPED_ILLEGAL_URI, 1, "%1: fehlerhafte Adresse"},
    {OBSOLETE_ELEMENT, 2, "veraltetes Element %1, besser %2"},
    {REPLACING_UNEX_ELEMENT, 2, "unerwartetes %1, gemeint ist wohl %2"},
    {USING_BR_INPLACE_OF, 1, "%1 steht hier, wo <br> gemeint ist"},
    {NESTED_QUOTATION, 0, "verschachtelte q-Elemente, vielleicht ein Tippfehler"},
    {MISSING_IMAGEMAP, 1, "%1 sollte eine Image-Map im Dokument verwenden"},
    {MISSING_DOCTYPE, 0, "die <!DOCTYPE>-Angabe fehlt"},
    {XML_DECLARATION_DETECTED, 0, "XML-Deklaration gefunden, die Seite wird trotzdem als HTML geprüft"},
    {SPACE_PRECEDING_XMLDECL, 0, "Leerraum vor der XML-Deklaration"},
    {XML_ID_SYNTAX, 2, "%1: die ID \"%2\" ist in XML-Schreibweise"},
    {INVALID_XML_ID, 1, "%1: der Wert von name lässt sich nicht als id übernehmen"},
    {ATTR_VALUE_NOT_LCASE, 2, "%1: der Attributwert \"%2\" muss in XHTML klein geschrieben sein"},
    {ATTRIBUTE_IS_NOT_ALLOWED, 1, "%1: das Attribut \"is\" ist bei eigenen Elementen nicht erlaubt"},
    {ATTRIBUTE_VALUE_REPLACED, 3, "%1: das Attribut \"%2\" hat den falschen Wert \"%3\", er wird ersetzt"},
    {BAD_ATTRIBUTE_VALUE_REPLACED, 3,
     "%1: das Attribut \"%2\" hat den ungültigen Wert \"%3\", er wird ersetzt"},
    {INSERTING_AUTO_ATTRIBUTE, 3, "%1: das Attribut \"%2\" wird mit dem Wert \"%3\" ergänzt"},
    {JOINING_ATTRIBUTE, 2, "%1: die Werte des doppelten Attributs \"%2\" werden zusammengefasst"},
    {ADDED_MISSING_CHARSET, 1, "%1: das fehlende <meta charset=...> wird ergänzt"},
    {BAD_SUMMARY_HTML5, 1, "das Attribut summary von %1 gibt es in HTML5 nicht mehr"},
    {BAD_SURROGATE_LEAD, 1,
     "zweite Hälfte eines Ersatzzeichenpaars U+%1 ohne die erste, ersetzt durch U+FFFD"},
    {BAD_SURROGATE_TAIL, 1,
     "erste Hälfte eines Ersatzzeichenpaars U+%1 ohne die zweite, ersetzt durch U+FFFD"},
    {BAD_SURROGATE_PAIR, 2, "ungültiges Ersatzzeichenpaar U+%1:U+%2, ersetzt durch U+FFFD"},
    {INVALID_UTF8, 2, "%1: ungültige UTF-8-Bytes (Zeichencode %2)"},
    {INVALID_UTF16, 2, "%1: ungültiges UTF-16-Ersatzzeichenpaar (Zeichencode %2)"},
    {ENCODING_MISMATCH, 2, "die angegebene Kodierung (%1) passt nicht zur tatsächlichen (%2)"},
    {CUSTOM_TAG_DETECTED, 2, "eigenes Element %1, es gilt als %2"},
    {DUPLICATE_FRAMESET, 0, "doppeltes Element FRAMESET"},
    {NOFRAMES_CONTENT, 1, "%1 steht nicht in einem noframes-Element"},
    {REPLACING_ELEMENT, 2, "%1 wird durch %2 ersetzt"},
    {MALFORMED_COMMENT_DROPPING, 0, "ein vermutlicher Kommentar ohne zweiten Bindestrich wird verworfen"},
    {FIXED_BACKSLASH, 1, "%1: der Backslash in der Adresse wird zu \"/\""},
    {ILLEGAL_URI_CODEPOINT, 1, "%1: ungültige Zeichen in der Adresse"},
    {NEWLINE_IN_URI, 1, "%1: Zeilenumbruch in der Adresse"},
    {STRING_CONTENT_LOOKS, 1, "der Inhalt sieht nach %1 aus"},
    {STRING_DOCTYPE_GIVEN, 1, "angegebener Dokumenttyp: \"%1\""},
    {STRING_NO_SYSID, 0, "der Dokumenttyp hat keine Systemkennung"},
    // Tidy's own files and options: never caused by a page, worded all the same.
    {FILE_CANT_OPEN, 1, "\"%1\" lässt sich nicht öffnen"},
    {FILE_CANT_OPEN_CFG, 1, "die Konfigurationsdatei \"%1\" lässt sich nicht öffnen"},
    {FILE_NOT_FILE, 1, "\"%1\" ist keine Datei"},
    {OPTION_REMOVED, 1, "die Option \"%1\" gibt es nicht mehr"},
    {OPTION_REMOVED_APPLIED, 3, "die Option \"%1\" heißt jetzt \"%2\" und steht auf \"%3\""},
    {OPTION_REMOVED_UNAPPLIED, 2, "die Option \"%1\" heißt jetzt \"%2\", ließ sich aber nicht setzen"},
    {STRING_ARGUMENT_BAD, 2, "die Option \"%1\" hat den falschen Wert \"%2\""},
    {STRING_MISSING_MALFORMED, 1, "der Option %1 fehlt ein gültiger Wert"},
    {STRING_MUTING_TYPE, 1, "Meldungen der Art \"%1\" werden nicht gezeigt"},
    {STRING_UNKNOWN_OPTION, 1, "unbekannte Option: %1"},
};

// Words Tidy puts into its messages as arguments, in its own language.
struct GermanWord {
    // The code of the word in Tidy's own string table, not of a message; germanArgument fetches
    // the word to compare with through it.
    unsigned code;
    const char* text;
};

// The German words have to fit the sentences that take them in: ENCODING_MISMATCH, for one, sets
// its arguments in brackets, and CUSTOM_TAG_DETECTED puts its second after "es gilt als". A word
// without an entry here appears in Tidy's language.
const GermanWord kGermanWords[] = {
    {STRING_PLAIN_TEXT, "Text"},
    {STRING_XML_DECLARATION, "die XML-Deklaration"},
    {STRING_HTML_PROPRIETARY, "herstellereigenes HTML"},
    {STRING_SPECIFIED, "angegeben"},
    {STRING_DISCARDING, "verworfen"},
    {STRING_REPLACING, "ersetzt"},
    {TIDYCUSTOMBLOCKLEVEL_STRING, "Blockelement"},
    {TIDYCUSTOMEMPTY_STRING, "leeres Element"},
    {TIDYCUSTOMINLINE_STRING, "Inline-Element"},
    {TIDYCUSTOMPRE_STRING, "vorformatiertes Element"},
    {TIDYCUSTOMNO_STRING, "kein Element"},
};

// The German for an argument that is one of Tidy's own words; the argument
// itself otherwise (a name or a piece of the page).
QString germanArgument(const QString& argument) {
    // Each word is compared in Tidy's current language and in its default one, so it is recognised
    // whichever of the two the message was built with. The whole argument must be equal, including
    // case; a word inside a longer argument is left alone.
    for (const GermanWord& word : kGermanWords)
        if (argument == QString::fromUtf8(tidyLocalizedString(word.code)) ||
            argument == QString::fromUtf8(tidyDefaultString(word.code)))
            return QString::fromUtf8(word.text);
    return argument;
}

// Puts the arguments in place of %1, %2, ... in one pass, so that an
// argument holding "%2" stays as it is.
QString fillIn(const QString& text, const QStringList& arguments) {
    // The result is built apart from the text, and an inserted argument is never scanned again.
    // Chained calls of QString::arg would do that: for "%1: %2" with the arguments "%2" and "x",
    // the second call would replace both places and give "x: x", while this pass gives "%2: x".
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A percent sign at the very end, or before anything but a digit, is ordinary text. The
        // length is tested before the next character is read.
        if (c == '%' && i + 1 < text.size() && text[i + 1].isDigit()) {
            // Placeholders count from 1 and the list from 0, so %1 becomes index 0. Just one digit
            // is read: "%10" would mean the first argument followed by a 0.
            const int index = text[i + 1].digitValue() - 1;
            // %0 gives index -1, and a number beyond the list has no argument either; both fall
            // through and are copied as they stand.
            if (index >= 0 && index < arguments.size()) {
                filled += arguments[index];
                // Skips the digit, while the loop's own step skips the percent sign.
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

} // namespace

QString germanMessage(unsigned code, const QStringList& arguments) {
    // Holds one entry for each argument in the same order, translated or not, so the placeholder
    // numbers still fit.
    QStringList german;
    for (const QString& argument : arguments)
        german.append(germanArgument(argument));
    // The count is compared with the arguments as they came. Because it has to match, a text whose
    // placeholders stay within its own count finds an argument for each of them.
    for (const GermanMessage& message : kGermanMessages)
        if (message.code == code && message.arguments == arguments.size())
            return fillIn(QString::fromUtf8(message.text), german);
    // Reached for an unknown code and also for a known one with another number of arguments. The
    // empty string is the only sign of this, so a caller has to test for it before showing the
    // result.
    return {};
}
