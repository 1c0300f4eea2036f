#pragma once

#include "BottomPicker.h"

#include <QStringList>
#include <QVariantList>

// A bottom picker of a province and one of its cities: two wheels, the city wheel following the
// province. It takes the provinces in the form the address database's reader gives them.
class AreaPicker : public BottomPicker
{
    Q_OBJECT
public:
    struct Province
    {
        QString name;
        QStringList cities;
    };

    explicit AreaPicker(const QList<Province> &provinces = {}, QWidget *parent = nullptr);

    // Each entry a one-entry map {province name: QStringList of its city names}, in order
    // (what AreaAndCityHelper::setPromarysAndCitiesArray answers).
    static QList<Province> provincesFromMaps(const QVariantList &maps);

    QList<Province> provinces() const { return m_provinces; }
    void setProvinces(const QList<Province> &provinces);
    // The empty text while there is nothing to show.
    QString province() const;
    QString city() const;
    // Selects the province and, when it has one of that name, the city; false (selection
    // unchanged) for an unknown province.
    bool select(const QString &province, const QString &city = QString());

signals:
    // "确定" with the two names the wheels show (a city of the empty text for a province
    // without cities).
    void done(const QString &province, const QString &city);
    void selectionChanged(const QString &province, const QString &city);

protected:
    void confirm() override;

private:
    void fillCities(int provinceRow);

    PickerWheel *m_provinceWheel = nullptr;
    PickerWheel *m_cityWheel = nullptr;
    QList<Province> m_provinces;
};
