#pragma once

#include "platform/ui/Button.h"

class Label;

// One button of the everyday tab bar: an icon-font glyph over a small title, grey while not
// selected and in the skin colour (read when it changes) while selected.
class QDBarButton : public Button
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal glyphSize = 25;
        static constexpr qreal titleSize = 10;
        static constexpr qreal iconTop = 2;
        static constexpr qreal titleGap = 2;    // between the glyph area and the title
        static constexpr qreal titleShrink = 4; // the title is this much lower than a third
    };

    QDBarButton(const QString &icon, const QString &selectIcon, const QString &title,
                QWidget *parent = nullptr);

    // true: the selected glyph, both labels in the skin colour; false: the normal glyph in grey.
    void changeColor(bool selected);

    Label *iconLabel() const { return m_icon; }
    Label *titleLabel() const { return m_title; }
    QString iconStr() const { return m_iconStr; }
    QString selectIconStr() const { return m_selectIconStr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createViewWithIcon(const QString &icon, const QString &selectIcon, const QString &title);

    Label *m_icon = nullptr;
    Label *m_title = nullptr;
    QString m_iconStr;
    QString m_selectIconStr;
};
