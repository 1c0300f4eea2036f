#pragma once

#include "BottomPicker.h"

#include <QDate>

// A bottom picker of a calendar date: year, month and day wheels ("2016年", "6月", "15日"). The
// day wheel follows the month's length; dates stay within the minimum and maximum.
class DatePicker : public BottomPicker
{
    Q_OBJECT
public:
    static inline const QDate defaultMinimum{1900, 1, 1};
    static inline const QDate defaultMaximum{2100, 12, 31};

    explicit DatePicker(QDate date = QDate::currentDate(), QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    // Clamped into the range.
    void setDate(QDate date);
    QDate minimumDate() const { return m_minimum; }
    QDate maximumDate() const { return m_maximum; }
    void setRange(QDate minimum, QDate maximum);

signals:
    // "确定" with the date the wheels show.
    void done(QDate date);
    void dateChanged(QDate date);

protected:
    void confirm() override;

private:
    QDate clamped(QDate date) const;
    void fillWheels();
    void wheelsMoved();

    PickerWheel *m_year = nullptr;
    PickerWheel *m_month = nullptr;
    PickerWheel *m_day = nullptr;
    QDate m_minimum = defaultMinimum;
    QDate m_maximum = defaultMaximum;
    QDate m_date;
};
