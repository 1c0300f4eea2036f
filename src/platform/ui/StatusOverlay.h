#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class Window;

// A transient status box in the middle of the key window: the busy look (a turning spinner over a
// line of text) stays until it is dismissed or replaced; the error look (a cross over the text)
// goes by itself after the given seconds. There is one box at a time: a new look replaces the one
// shown. Touches pass through to the screen under it.
class StatusOverlay : public QWidget
{
    Q_OBJECT
public:
    enum class Look
    {
        Busy,
        Error
    };

    struct Style
    {
        static constexpr qreal minWidth = 100;
        static constexpr qreal maxTextWidth = 200;
        static constexpr qreal height = 100;
        static constexpr qreal padding = 14;
        static constexpr qreal symbolSide = 28;
        static constexpr qreal fontSize = 15;
        static constexpr qreal cornerRadius = 10;
        static constexpr int spinnerStepMs = 80;
        static inline const QColor box{0, 0, 0, 191};
    };

    static StatusOverlay *showBusy(const QString &status, Window *window = nullptr);
    static StatusOverlay *showError(const QString &status, double seconds, Window *window = nullptr);
    // Removes the shown box, if any.
    static void dismiss();
    // The box on screen, or nullptr.
    static StatusOverlay *current();

    Look look() const { return m_look; }
    QString status() const { return m_status; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StatusOverlay(Look look, const QString &status, QWidget *parent);
    static StatusOverlay *present(Look look, const QString &status, Window *window);
    void paintSpinner(QPainter &painter, QRectF area) const;
    void paintCross(QPainter &painter, QRectF area) const;

    Look m_look;
    QString m_status;
    QTimer m_spinner;
    int m_step = 0;
};
