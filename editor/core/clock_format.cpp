/*
 * Turns a locale name into a few clock settings and formats moments with them. forLocale splits
 * the locale's long time format into pieces and takes from them only the kind of clock, the
 * leading zero and the separator. timeText builds the time anew from these settings, so anything
 * else in the locale's format, such as a time zone, does not appear.
 */
#include "clock_format.h"

#include <QList>

namespace {

// A piece of a Qt time format: a run of one pattern letter ("hh", "AP"
// gives "A" and "P") or literal text.
struct FormatPiece {
    bool literal;
    QString text;
};

QList<FormatPiece> splitTimeFormat(const QString& format) {
    QList<FormatPiece> pieces;
    auto appendLiteral = [&pieces](QChar c) {
        // Neighbouring literal characters share one piece, so forLocale finds everything between
        // the hours and the minutes in a single piece: "HH:mm" gives "HH", ":" and "mm".
        if (pieces.isEmpty() || !pieces.back().literal)
            pieces.append(FormatPiece{true, {}});
        pieces.back().text += c;
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == '\'') {
            // Quoted text; '' stands for a quote.
            qsizetype end = i + 1;
            while (end < format.size() && format[end] != '\'')
                appendLiteral(format[end++]);
            if (end == i + 1 && end < format.size())
                appendLiteral('\'');
            // The loop's own step then passes the closing quote; where there is none, end is the
            // format's size and the loop stops.
            i = end;
        } else if (c.isLetter() && c.unicode() < 128) {
            if (pieces.isEmpty() || pieces.back().literal || pieces.back().text[0] != c)
                pieces.append(FormatPiece{false, {}});
            pieces.back().text += c;
        } else {
            appendLiteral(c);
        }
    }
    return pieces;
}

bool isPattern(const FormatPiece& piece, const char* letters) {
    // A pattern piece is filled as soon as it is appended, so text[0] exists.
    return !piece.literal && QByteArray(letters).contains(piece.text[0].toLatin1());
}

// The locale name of an environment value: "de_DE.UTF-8@euro" -> "de_DE".
QString bareLocaleName(const QString& value) {
    qsizetype end = value.size();
    for (QChar stop : {QChar('.'), QChar('@')})
        if (const qsizetype at = value.indexOf(stop); at >= 0)
            end = std::min(end, at);
    return value.left(end);
}

} // namespace

ClockFormat ClockFormat::forLocale(const QString& name) {
    ClockFormat format;
    const QString bare = bareLocaleName(name);
    if (bare.isEmpty() || bare == "C" || bare == "POSIX")
        return format;
    const QLocale locale(bare);
    // QLocale turns a name it does not know into the C locale.
    if (locale.language() == QLocale::C)
        return format;
    format.locale_ = locale;
    format.shortDate_ = locale.dateFormat(QLocale::ShortFormat);
    format.am_ = locale.amText();
    format.pm_ = locale.pmText();

    const QList<FormatPiece> pieces = splitTimeFormat(locale.timeFormat(QLocale::LongFormat));
    // The member starts as true for the defaults, so only an "a" or "A" in this format may set it
    // again.
    format.twelveHour_ = false;
    qsizetype hours = -1;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (isPattern(pieces[i], "aA"))
            format.twelveHour_ = true;
        if (hours < 0 && isPattern(pieces[i], "hH"))
            hours = i;
    }
    if (hours >= 0) {
        format.leadingZero_ = pieces[hours].text.size() >= 2;
        // The separator is what stands between the hours and the minutes,
        // when that is one punctuation mark.
        if (hours + 2 < pieces.size() && isPattern(pieces[hours + 2], "m")) {
            const QString between = pieces[hours + 1].text;
            // "H.mm.ss" gives "."; a space, a letter or longer text leaves the default ":".
            if (between.size() == 1 && !between[0].isLetterOrNumber() && !between[0].isSpace())
                format.timeSeparator_ = between;
        }
    }
    return format;
}

ClockFormat ClockFormat::fromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // The first variable that is set decides, even when its value names no known locale; the
        // later ones are not tried then.
        if (!value.isEmpty())
            return forLocale(value);
    }
    return forLocale({});
}

QString ClockFormat::twoDigits(int number) const {
    const QString digits = locale_.toString(number);
    return number < 10 ? locale_.zeroDigit() + digits : digits;
}

QString ClockFormat::timeText(const QTime& time) const {
    int hour = time.hour();
    if (twelveHour_) {
        // 0 and 12 both show as 12, and 13 as 1. The choice of am_ or pm_ below needs time.hour(),
        // because hour has lost the half of the day.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    QString text = leadingZero_ ? twoDigits(hour) : locale_.toString(hour);
    text += timeSeparator_ + twoDigits(time.minute()) + timeSeparator_ + twoDigits(time.second());
    if (twelveHour_)
        text += ' ' + (time.hour() < 12 ? am_ : pm_);
    return text;
}

QStringList ClockFormat::longestTexts() const {
    QStringList texts;
    // Day 28 exists in every month. The four hours have two digits on either clock: 22 and 23
    // become 10 and 11 on a 12-hour one.
    for (int month = 1; month <= 12; ++month)
        for (int hour : {10, 12, 22, 23})
            texts.append(text(QDateTime(QDate(2028, month, 28), QTime(hour, 58, 58))));
    return texts;
}

QString ClockFormat::text(const QDateTime& moment) const {
    return locale_.toString(moment.date(), shortDate_) + " - " + timeText(moment.time());
}
