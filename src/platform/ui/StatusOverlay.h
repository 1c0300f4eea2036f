#pragma once

#include <QPointer>
#include <QWidget>

// The transient status box in the middle of the window: a dark rounded square with a mark and a
// short text ("保存中" busy, "录音时间过短!" error, "保存成功" success). One at a time: showing
// another replaces it. Timed ones go away on the layer's clock (Delay).
class StatusOverlay : public QWidget
{
    Q_OBJECT
public:
    enum class Look
    {
        Busy,
        Error,
        Success
    };

    // Shows on the key window; seconds <= 0 stays until dismiss().
    static StatusOverlay *show(Look look, const QString &text, double seconds);
    static StatusOverlay *showError(const QString &text, double seconds)
    {
        return show(Look::Error, text, seconds);
    }
    static void dismiss();
    // The one shown now, or null.
    static StatusOverlay *current();

    Look look() const { return m_look; }
    QString text() const { return m_text; }
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StatusOverlay(Look look, const QString &text, QWidget *parent);

    Look m_look;
    QString m_text;
};
