#pragma once

#include "ExamStyle.h"
#include "ObjectveListModel.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class Label;

// The objective test's header: a paper glyph, the question count, the total points and the time
// left, counted down once a second from the paper's time allowed. At exactly zero the countdown
// stops and reports; a paper without time (0 or less) runs no countdown.
class ObjectiveTopMessageView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal height = 50;
        static constexpr QRectF iconFrame{10, 0, 40, 50};
        static constexpr qreal gap = 5;
        static constexpr qreal rightInset = 10;
        static constexpr qreal timeRoom = 80;
        static constexpr qreal iconSize = 22;
        static constexpr qreal countSize = 18;
        static constexpr qreal textSize = 16;
        static inline const QColor icon = ExamStyle::pink;
        static inline const QColor text = ExamStyle::grey;
        static inline const QColor line = ExamStyle::line;
        static inline const QString paperGlyph = QStringLiteral("\u222B");
        static inline const QString countFormat = QStringLiteral("共%1题");
        static inline const QString totalFormat = QStringLiteral("(总分%1分)");
        static constexpr int tickMs = 1000;
    };

    explicit ObjectiveTopMessageView(const QRect &frame, QWidget *parent = nullptr);
    ~ObjectiveTopMessageView() override;

    // Fills the header and starts the countdown.
    void setObjectiveModel(const ObjectveListModel &paper);
    void setTimingIsComplete(std::function<void()> done) { m_timingIsComplete = std::move(done); }
    // Stops the countdown; harmless when stopped.
    void clearTimer();
    // One second of the countdown (the timer's tick); nothing while it is stopped.
    void tick();
    bool isCounting() const { return m_timer.isActive(); }
    long secondsTime() const { return m_secondsTime; }

    static QString TimeformatFromSeconds(long seconds);

    Label *centerTitle() const { return m_centerTitle; }
    Label *allFractionTitle() const { return m_allFractionTitle; }
    Label *rightTimeLable() const { return m_rightTimeLable; }

private:
    void placeTime();

    long m_secondsTime = 0;
    QTimer m_timer;
    std::function<void()> m_timingIsComplete;
    Label *m_leftIcon;
    Label *m_centerTitle;
    Label *m_allFractionTitle;
    Label *m_rightTimeLable;
    QWidget *m_line;
};
