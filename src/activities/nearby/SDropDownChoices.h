#pragma once

#include <QWidget>

class Button;

class SDropDownChoicesDelegate
{
public:
    virtual ~SDropDownChoicesDelegate() = default;
    virtual void lookGirlAction(Button *sender) = 0;
    virtual void lookBoyAction(Button *sender) = 0;
    virtual void lookGirlAndBoyButton(Button *sender) = 0;
};

// The sex filter of the nearby users: three coloured rows (girls, boys, everybody) that slide up
// from the bottom of the screen. The screen sets the frame and builds the rows.
class SDropDownChoices : public QWidget
{
    Q_OBJECT
public:
    static constexpr int girlsTag = 200;
    static constexpr int boysTag = 210;
    static constexpr int allTag = 220;

    explicit SDropDownChoices(QWidget *parent = nullptr);

    void setDropDownChoicesDelegate(SDropDownChoicesDelegate *delegate) { m_delegate = delegate; }
    // One row at y, its glyph and title on the colour, answering with tag.
    Button *foundWithButtonY(qreal y, qreal height, const QString &icon, const QString &name,
                             const QColor &bgColor, int buttonTag);
    // The three rows, fitted to the panel's height.
    void buildRows();
    // A glyph of the icon font as a picture.
    static QPixmap fontToImage(const QString &glyph);
    Button *row(int tag) const;

private:
    void buttonAction(Button *sender);

    SDropDownChoicesDelegate *m_delegate = nullptr;
};
