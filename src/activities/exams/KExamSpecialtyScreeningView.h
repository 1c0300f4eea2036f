#pragma once

#include "ExamStyle.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class Button;

// The subject panel of the test entry: a white band of the eight subjects, three a row, over a
// dimmed rest that closes the panel when tapped. The user's own stored subject starts highlighted;
// choosing another reports its name and hides the panel; the highlighted one does nothing.
class KExamSpecialtyScreeningView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QColor dim{0, 0, 0, 51}; // black at 0.2
        static inline const QColor chosenGround{218, 0, 53};
        static inline const QColor plainTitle = ExamStyle::grey;
        static inline const QColor leftTitle = Palette::darkText; // a subject no longer chosen
        static constexpr qreal fontSize = 15;
        static constexpr qreal cornerRadius = 5;
        static inline const QString fallbackSubject = QStringLiteral("音乐");
    };

    explicit KExamSpecialtyScreeningView(const QRect &frame, QWidget *parent = nullptr);

    // The eight names in panel order.
    static QStringList specialtyNames();

    int transversalNumber = 3;
    float horizontalGap = 30;
    float verticalGap = 20;
    float buttonsHeight = 200;

    // Builds the band with its top-left corner at point, and its buttons.
    void setShowPoint(QPointF point);
    void setBackClick(std::function<void(const QString &name)> backClick)
    {
        m_backClick = std::move(backClick);
    }
    // Called when the dimmed part is tapped.
    void setOutsideClick(std::function<void()> outsideClick) { m_outsideClick = std::move(outsideClick); }
    void hiddenMySelf(bool hidden);

    QWidget *btnBackView() const { return m_band; }
    Button *selectButton() const { return m_selectButton; }
    QList<Button *> buttons() const { return m_buttons; }
    Button *buttonNamed(const QString &name) const;
    QString backString() const { return m_backString; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void chooseButton(Button *button);
    static void paintChosen(Button *button);
    static void paintPlain(Button *button, const QColor &title);

    QStringList m_specialtyArr;
    QString m_defaultMajor;
    QWidget *m_band = nullptr;
    QList<Button *> m_buttons;
    QPointer<Button> m_selectButton;
    QString m_backString;
    std::function<void(const QString &)> m_backClick;
    std::function<void()> m_outsideClick;
    bool m_pressedOutside = false;
};
