#pragma once

#include "platform/ui/SystemPalette.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class Button;
class BoxView;
class PickerWheel;

// The panel the list, date and area pickers share: pinned to the bottom edge of its host (the key
// window unless told otherwise), a bar with "取消" at the left and "确定" at the right, and the
// wheels side by side below it. It is not modal: the screen above it still takes taps, and its
// owner removes it when it likes. Either bar button answers (confirmed() or cancelled()) and then
// the panel removes itself.
class BottomPicker : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal height = 250;
        static constexpr qreal barHeight = 44;
        static constexpr qreal barButtonWidth = 64;
        static constexpr qreal barTextSize = 16;
        static constexpr double slideSeconds = 0.25;
        static inline const QColor panel{235, 235, 235};
        static inline const QColor bar{247, 247, 247};
        static inline const QColor wheels{255, 255, 255};
        static inline const QColor cancelText = SystemPalette::midGrey;
        static inline const QColor doneText{230, 3, 68};
        static inline const QString cancelTitle = QStringLiteral("取消");
        static inline const QString doneTitle = QStringLiteral("确定");
    };

    explicit BottomPicker(QWidget *parent = nullptr);
    ~BottomPicker() override;

    int tag() const;
    void setTag(int tag);

    // Slides in along the bottom of host (the key window when none) and follows its size.
    void showIn(QWidget *host = nullptr);
    // Takes the panel away without an answer (hides it at once, deleted later).
    void remove();
    bool isRemoved() const { return m_removed; }

    Button *cancelButton() const { return m_cancel; }
    Button *doneButton() const { return m_done; }
    QList<PickerWheel *> wheels() const { return m_wheels; }

signals:
    // "取消": the panel goes away, nothing is chosen.
    void cancelled();

protected:
    // Adds a wheel right of the earlier ones; wheels share the width equally.
    PickerWheel *addWheel();
    // "确定": subclasses emit their own answer with the values the wheels show.
    virtual void confirm() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect restingFrame() const;
    void answer(bool done);

    BoxView *m_bar = nullptr;
    Button *m_cancel = nullptr;
    Button *m_done = nullptr;
    QList<PickerWheel *> m_wheels;
    QPointer<QWidget> m_host;
    bool m_removed = false;
};
