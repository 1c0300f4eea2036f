#pragma once

#include "platform/ui/Button.h"

#include <QPointer>

class Label;

// A button showing one glyph of the icon font centred over its whole area. The glyph label is
// made by the first setIsView() (whatever the flag) and then follows the button's size.
class PubIconButton : public Button
{
    Q_OBJECT
public:
    explicit PubIconButton(QWidget *parent = nullptr);

    bool isView() const { return m_isView; }
    void setIsView(bool isView);
    float iconFont() const { return m_iconFont; }
    void setIconFont(float size);
    QString iconText() const { return m_iconText; }
    void setIconText(const QString &text);
    // An invalid colour (none) draws the glyph white.
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    // The glyph label; nullptr until the first setIsView().
    Label *iconLabel() const { return m_iconLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor shownColor() const { return m_textColor.isValid() ? m_textColor : QColor(Qt::white); }

    QPointer<Label> m_iconLabel;
    bool m_isView = false;
    float m_iconFont = 0;
    QString m_iconText;
    QColor m_textColor;
};
