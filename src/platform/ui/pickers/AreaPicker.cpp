/*
 * Keeps a province wheel and a city wheel in step: the stored province list fills the first wheel,
 * and the second wheel is refilled from the cities of whichever province is selected. When the
 * user moves the province wheel, the city list is refilled, the city wheel goes back to its first
 * row and both texts are reported. When the user moves the city wheel, the texts are just
 * reported. Owner calls such as setProvinces() and select() change the wheels without emitting
 * selectionChanged.
 */
#include "AreaPicker.h"

#include "PickerWheel.h"

#include <QVariantMap>

AreaPicker::AreaPicker(const QList<Province> &provinces, QWidget *parent) : BottomPicker(parent)
{
    m_provinceWheel = addWheel();
    m_cityWheel = addWheel();
    setProvinces(provinces);
    connect(m_provinceWheel, &PickerWheel::rowSelected, this, [this](int row) {
        fillCities(row);
        m_cityWheel->selectRow(0);
        emit selectionChanged(province(), city());
    });
    connect(m_cityWheel, &PickerWheel::rowSelected, this,
            [this] { emit selectionChanged(province(), city()); });
}

QList<AreaPicker::Province> AreaPicker::provincesFromMaps(const QVariantList &maps)
{
    QList<Province> provinces;
    for (const QVariant &entry : maps) {
        const QVariantMap map = entry.toMap();
        // Each key of a map becomes one province, in the map's key order; an entry that is not a
        // map gives an empty map and adds nothing.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            provinces.append({it.key(), it.value().toStringList()});
    }
    return provinces;
}

void AreaPicker::setProvinces(const QList<Province> &provinces)
{
    m_provinces = provinces;
    QStringList names;
    for (const Province &province : provinces)
        names << province.name;
    m_provinceWheel->setItems(names);
    m_provinceWheel->selectRow(0);
    fillCities(m_provinceWheel->selectedRow());
    m_cityWheel->selectRow(0);
}

QString AreaPicker::province() const
{
    return m_provinceWheel->selectedText();
}

QString AreaPicker::city() const
{
    return m_cityWheel->selectedText();
}

bool AreaPicker::select(const QString &province, const QString &city)
{
    const int row = int(m_provinceWheel->items().indexOf(province));
    if (row < 0)
        return false;
    m_provinceWheel->selectRow(row);
    fillCities(row);
    // A city that is not in the list (indexOf gives -1) falls back to the first row.
    m_cityWheel->selectRow(std::max(0, int(m_cityWheel->items().indexOf(city))));
    return true;
}

void AreaPicker::fillCities(int provinceRow)
{
    // value() gives an empty Province for a row out of range, and -1 (no provinces) empties the
    // city wheel too.
    m_cityWheel->setItems(provinceRow >= 0 ? m_provinces.value(provinceRow).cities : QStringList());
}

void AreaPicker::confirm()
{
    emit done(province(), city());
}
