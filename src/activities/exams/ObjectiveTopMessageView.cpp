/*
 * Builds the paper header once in the constructor and fills it from a paper in setObjectiveModel.
 * That method lays the question count and the total side by side in the left half and puts the
 * time at the right edge. A one-second QTimer drives tick, which lowers the seconds and redraws
 * the time. On reaching zero, tick stops the timer and calls the completion callback.
 */
#include "ObjectiveTopMessageView.h"

#include "kit/util/StringFrame.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

ObjectiveTopMessageView::ObjectiveTopMessageView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_leftIcon(new Label(this)), m_centerTitle(new Label(this)),
      m_allFractionTitle(new Label(this)), m_rightTimeLable(new Label(this)), m_line(new QWidget(this))
{
    setGeometry(frame);
    View::setBackgroundColor(this, Qt::white);
    m_leftIcon->setGeometry(Style::iconFrame.toRect());
    m_leftIcon->setFont(Fonts::icon(Style::iconSize));
    m_leftIcon->setTextColor(Style::icon);
    m_leftIcon->setTextAlignment(Qt::AlignCenter);
    m_leftIcon->setText(Style::paperGlyph);
    m_centerTitle->setFont(Fonts::system(Style::countSize));
    m_allFractionTitle->setFont(Fonts::system(Style::textSize));
    m_rightTimeLable->setFont(Fonts::system(Style::textSize));
    for (Label *label : {m_centerTitle, m_allFractionTitle, m_rightTimeLable}) {
        label->setTextColor(Style::text);
        label->setTextAlignment(Qt::AlignCenter);
    }
    // Placed after setGeometry so that width() is the frame's width; the line is the bottom row of
    // the 50-point header.
    m_line->setGeometry(0, int(Style::height) - 1, width(), 1);
    View::setBackgroundColor(m_line, Style::line);
    m_timer.setInterval(Style::tickMs);
    connect(&m_timer, &QTimer::timeout, this, &ObjectiveTopMessageView::tick);
}

ObjectiveTopMessageView::~ObjectiveTopMessageView()
{
    clearTimer();
}

QString ObjectiveTopMessageView::TimeformatFromSeconds(long seconds)
{
    // For 3725 seconds: hours 1, minutes (3725 - 3600)/60 = 2, seconds 5, giving 01:02:05. Hours
    // are not wrapped at 24.
    const long hours = seconds / 3600;
    const long minutes = (seconds - hours * 3600) / 60;
    const long rest = seconds % 60;
    return QString::asprintf("%02ld:%02ld:%02ld", hours, minutes, rest);
}

void ObjectiveTopMessageView::setObjectiveModel(const ObjectveListModel &paper)
{
    // iconFrame ends at x = 10 + 40 = 50, so the text starts at 55.
    const qreal left = Style::iconFrame.right() + Style::gap;
    const QString count = Style::countFormat.arg(paper.OLM_TestPapersQueList.size());
    const QSizeF countSize = StringFrame::boundingRectWithSizeOne(count, QSizeF(width() / 2.0, Style::height),
                                                                  Fonts::system(Style::countSize));
    m_centerTitle->setText(count);
    m_centerTitle->setGeometry(QRectF(left, 0, countSize.width() + Style::gap, Style::height).toRect());
    const QString total = Style::totalFormat.arg(paper.OLM_AllFraction);
    // The total is measured in the room the count leaves in the left half.
    const QSizeF totalSize = StringFrame::boundingRectWithSizeOne(
        total, QSizeF(width() / 2.0 - countSize.width() - Style::gap, Style::height),
        Fonts::system(Style::textSize));
    m_allFractionTitle->setText(total);
    m_allFractionTitle->setGeometry(
        QRectF(left + countSize.width() + Style::gap * 2, 0, totalSize.width() + Style::gap, Style::height)
            .toRect());
    // The time is shown even when it is zero, as 00:00:00.
    m_secondsTime = paper.OLM_SetTime;
    placeTime();
    clearTimer();
    // A paper without time allowed would count below zero and never end: it runs no countdown.
    if (m_secondsTime > 0)
        m_timer.start();
}

void ObjectiveTopMessageView::placeTime()
{
    // Measured again on each tick and right-aligned 10 points from the edge, so the label keeps
    // its right edge as the text width changes.
    const QString text = TimeformatFromSeconds(m_secondsTime);
    const QSizeF size = StringFrame::boundingRectWithSizeOne(text, QSizeF(Style::timeRoom, Style::height),
                                                             Fonts::system(Style::textSize));
    const qreal w = size.width() + Style::gap;
    m_rightTimeLable->setText(text);
    m_rightTimeLable->setGeometry(QRectF(width() - Style::rightInset - w, 0, w, Style::height).toRect());
}

void ObjectiveTopMessageView::clearTimer()
{
    m_timer.stop();
}

void ObjectiveTopMessageView::tick()
{
    // A stopped countdown takes no more seconds.
    if (!m_timer.isActive() || m_secondsTime <= 0)
        return;
    --m_secondsTime;
    placeTime();
    // The timer stops before the callback runs, so isCounting is already false inside it.
    if (m_secondsTime == 0) {
        clearTimer();
        if (m_timingIsComplete)
            m_timingIsComplete();
    }
}
