#pragma once

#include "BottomPicker.h"

#include <QStringList>

// A bottom picker over one list of texts (sex, grade, a form's choices).
class ListPicker : public BottomPicker
{
    Q_OBJECT
public:
    explicit ListPicker(const QStringList &items = {}, QWidget *parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList &items);
    // -1 for an empty list.
    int selectedRow() const;
    QString selectedText() const;
    void selectRow(int row);
    // Selects the row showing text; false (selection unchanged) when no row does.
    bool selectText(const QString &text);

signals:
    // "确定" with the row in the band (-1 and the empty text for an empty list).
    void done(int row, const QString &text);
    // The user brought another row into the band (before any answer).
    void selectionChanged(int row, const QString &text);

protected:
    void confirm() override;

private:
    PickerWheel *m_wheel = nullptr;
};
