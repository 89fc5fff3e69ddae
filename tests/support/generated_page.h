#pragma once
// A large web page as today's generated pages and single-page manuals look:
// a head with STYLE and SCRIPT, then sections of headings, paragraphs with
// character entities, tables, comments (one of them over two lines), a script
// of its own, lines of every length from a few characters to a few thousand,
// CR LF line ends. The same size gives the same page every time.
//
// Every section holds the word "Zelle" exactly kCellsPerSection times, so a
// replace-all of it has a known count of hits.

#include <QString>

namespace generated_page {

inline constexpr int kCellsPerSection = 10;
inline constexpr char kCellWord[] = "Zelle";

// The section with the given number; about a kilobyte.
inline QString section(int number) {
    const QString n = QString::number(number);
    // The long line grows and shrinks with the number, from about 200 to
    // about 3 000 characters.
    QString longLine = "<P class=lang>";
    const int words = 30 + (number * 37) % 450;
    for (int w = 0; w < words; ++w)
        longLine += (w % 9 == 0) ? QStringLiteral("&uuml;ber ") : QStringLiteral("Wort ");
    longLine += "</P>\r\n";
    QString text;
    text += "<H2 id=\"s" + n + "\">Abschnitt " + n + " &ndash; &Uuml;bersicht</H2>\r\n";
    text += "<!-- Abschnitt " + n + " -->\r\n";
    text += "<P>Ein Absatz mit <B>fettem</B> und <I>kursivem</I> Text, &auml;, &lt; und "
            "&#228;; <A href=\"seite" + n + ".htm#anker\" target=_top>Verweis</A>.</P>\r\n";
    text += "<TABLE border=1 cellpadding=\"2\">\r\n"
            "<TR><TH>Kopf</TH><TH>Wert</TH></TR>\r\n";
    for (int row = 0; row < kCellsPerSection / 2; ++row)
        text += "<TR><TD>Zelle " + QString::number(row) + "</TD><TD align=right>Zelle " + n +
                "</TD></TR>\r\n";
    text += "</TABLE>\r\n";
    if (number % 5 == 0)
        text += "<SCRIPT type=\"text/javascript\">\r\nif (a < 3 && b > 0) { zeige('" + n +
                "'); }\r\n</SCRIPT>\r\n";
    if (number % 7 == 0)
        text += "<!-- ein Kommentar\r\n   &uuml;ber zwei Zeilen -->\r\n";
    if (number % 3 == 0)
        text += longLine;
    text += "<BR>\r\n";
    return text;
}

// A page of at least the given size in bytes (and at most about 4 KB more),
// all ASCII, so its size is the same in code page 1252 and in UTF-8.
inline QString page(qsizetype bytes) {
    QString text = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                   "<HTML>\r\n<HEAD>\r\n<TITLE>Handbuch</TITLE>\r\n"
                   "<STYLE type=\"text/css\">\r\nP { margin: 0 }\r\nH2 { color: navy }\r\n"
                   "TD.z > B { font-weight: bold }\r\n</STYLE>\r\n"
                   "<SCRIPT type=\"text/javascript\">\r\nfunction zeige(x) { return x < 3; }\r\n"
                   "</SCRIPT>\r\n</HEAD>\r\n<BODY bgcolor=\"#FFFFFF\">\r\n";
    const QString tail = "</BODY>\r\n</HTML>\r\n";
    text.reserve(bytes + 8192);
    for (int number = 1; text.size() + tail.size() < bytes; ++number)
        text += section(number);
    return text + tail;
}

// How often kCellWord stands in the page.
inline qsizetype cellCount(const QString& page) {
    return page.count(QLatin1String(kCellWord));
}

} // namespace generated_page
