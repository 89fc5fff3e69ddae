#pragma once
// The text of the status line's clock: the date in the user's short date
// format, " - ", and the time with seconds in the user's long time format.

#include <QDateTime>
#include <QLocale>
#include <QString>

class ClockFormat {
public:
    // The formats of a locale named as in the environment ("de_DE.UTF-8",
    // "en_US", "C"). The C locale, and any name that names no known locale,
    // give the program's defaults: month/day/year and a 12-hour clock with
    // "am" and "pm".
    static ClockFormat forLocale(const QString& name);
    // The formats of the user's locale for times: LC_ALL, else LC_TIME,
    // else LANG.
    static ClockFormat fromEnvironment();

    QString text(const QDateTime& moment) const;
    // The texts of the moments that give this format's longest texts: every
    // month with a two-digit day, and the hours with the most digits before
    // and after noon. A field as wide as the widest of them shows every text.
    QStringList longestTexts() const;

    bool twelveHourClock() const { return twelveHour_; }

private:
    QString timeText(const QTime& time) const;
    QString twoDigits(int number) const;

    QLocale locale_ = QLocale::c();
    QString shortDate_ = "M/d/yy";
    QString timeSeparator_ = ":";
    bool twelveHour_ = true;
    bool leadingZero_ = false;
    QString am_ = "am";
    QString pm_ = "pm";
};
