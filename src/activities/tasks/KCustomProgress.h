#pragma once

#include "platform/ui/BoxView.h"

// A task's progress bar: a bordered box whose fill starts at its left edge, fills its height and
// is as wide as its width x currentProgress / progress (not capped: more done than asked for
// reaches past the bar's end).
class KCustomProgress : public BoxView
{
    Q_OBJECT
public:
    explicit KCustomProgress(QWidget *parent = nullptr);

    int progress() const { return m_progress; }
    int currentProgress() const { return m_currentProgress; }
    void setProgress(int progress, int currentProgress);
    BoxView *fillView() const { return m_fill; }
    // The fill's width as laid out (it may exceed the bar's).
    qreal fillWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutFill();

    int m_progress = 0;
    int m_currentProgress = 0;
    BoxView *m_fill = nullptr;
};
