#include "check_messages.h"

#include <tidy/tidy.h>

namespace {

struct GermanMessage {
    unsigned code;
    int arguments;
    const char* text; // %1, %2, ...: Tidy's arguments in its order
};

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
};

// Puts the arguments in place of %1, %2, ... in one pass, so that an
// argument holding "%2" stays as it is.
QString fillIn(const QString& text, const QStringList& arguments) {
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1].isDigit()) {
            const int index = text[i + 1].digitValue() - 1;
            if (index >= 0 && index < arguments.size()) {
                filled += arguments[index];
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
    for (const GermanMessage& message : kGermanMessages)
        if (message.code == code && message.arguments == arguments.size())
            return fillIn(QString::fromUtf8(message.text), arguments);
    return {};
}
