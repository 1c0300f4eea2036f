/*
 * Wraps a single wheel and passes item, selection and text calls through to it. The wheel's row
 * reports become selectionChanged with the row's text, and confirm() answers done with the wheel's
 * current row and text.
 */
#include "ListPicker.h"

#include "PickerWheel.h"

ListPicker::ListPicker(const QStringList &items, QWidget *parent) : BottomPicker(parent)
{
    m_wheel = addWheel();
    m_wheel->setItems(items);
    connect(m_wheel, &PickerWheel::rowSelected, this,
            [this](int row) { emit selectionChanged(row, m_wheel->items().value(row)); });
}

QStringList ListPicker::items() const
{
    return m_wheel->items();
}

void ListPicker::setItems(const QStringList &items)
{
    m_wheel->setItems(items);
}

int ListPicker::selectedRow() const
{
    return m_wheel->selectedRow();
}

QString ListPicker::selectedText() const
{
    return m_wheel->selectedText();
}

void ListPicker::selectRow(int row)
{
    m_wheel->selectRow(row);
}

bool ListPicker::selectText(const QString &text)
{
    // indexOf finds the first matching row, so when texts repeat, the earliest one is selected.
    const int row = int(m_wheel->items().indexOf(text));
    if (row < 0)
        return false;
    m_wheel->selectRow(row);
    return true;
}

void ListPicker::confirm()
{
    emit done(selectedRow(), selectedText());
}
