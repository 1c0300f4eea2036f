#pragma once

#include "platform/ui/Button.h"

class Label;

// A rating tab: a title line over a number line and a 1-point underline, all grey until chosen.
class pingFenButton : public Button
{
    Q_OBJECT
public:
    static inline const QColor tabGrey = QColor::fromRgbF(0.682f, 0.682f, 0.682f);
    static inline const QColor tabSelected = QColor::fromRgbF(0.933f, 0.416f, 0.447f);

    explicit pingFenButton(QWidget *parent = nullptr);

    Label *pingfenTitle() const { return m_title; }
    Label *pingfenNumber() const { return m_number; }
    Label *pingfenLine() const { return m_line; }

    // The chosen colour on title, number and underline, or the tab grey.
    void changeColor(bool selected);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createPingFenBurron();

    Label *m_title = nullptr;
    Label *m_number = nullptr;
    Label *m_line = nullptr;
};
