#pragma once

#include "platform/ui/BoxView.h"

#include <QPointer>

// A task's progress bar: a bordered box whose fill starts at its left edge, fills its height and
// is as wide as its width x currentProgress / progress. The fill is not capped: more done than
// asked for reaches past the bar's end, so it lies beside the bar in the bar's parent (a child
// would be cut at the bar's edge) and follows the bar's place and visibility.
class KCustomProgress : public BoxView
{
    Q_OBJECT
public:
    explicit KCustomProgress(QWidget *parent = nullptr);
    ~KCustomProgress() override;

    int progress() const { return m_progress; }
    int currentProgress() const { return m_currentProgress; }
    void setProgress(int progress, int currentProgress);
    BoxView *fillView() const { return m_fill; }
    // The fill's width as laid out (it may exceed the bar's).
    qreal fillWidth() const;
    // Shows or hides the fill with the bar.
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void layoutFill();

    int m_progress = 0;
    int m_currentProgress = 0;
    QPointer<BoxView> m_fill;
};
