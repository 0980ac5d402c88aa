#pragma once
// Dates as serial doubles: whole days since 30 December 1899, the fraction
// being the time of day. The one place that converts them to and from the
// calendar; dates that do not exist are rejected.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

using TDateTime = double;

constexpr double kMSecsPerDay = 86400000.0;

bool TryEncodeDate(int year, int month, int day, TDateTime &result);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result);
// Raise EConvertError for impossible dates and times.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
// Date part plus time of day (for dates before 1899-12-30 the time counts backwards).
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);
void DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &minute,
                    int &second, int &msec);

QDate SerialToQDate(TDateTime value);
TDateTime QDateToSerial(const QDate &date);
TDateTime QDateTimeToSerial(const QDateTime &dateTime);

TDateTime NowSerial();

// Fixed German conventions: short date "dd.mm.yyyy", long time "hh:nn:ss".
extern const QString kGermanShortDateFormat;
extern const QString kGermanLongTimeFormat;

// Formats with the date/time pattern letters stored formats use
// (d dd ddd dddd ddddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz,
// c, t, tt, '/' and ':' separators, quoted literals), German names.
QString FormatDateTime(const QString &format, TDateTime value);

// Reads a German short date ("d.m.yyyy", two-digit years in a 50-year window
// around today, a missing year is the current year). False for no date.
bool TryStrToDateGerman(const QString &text, TDateTime &result);
