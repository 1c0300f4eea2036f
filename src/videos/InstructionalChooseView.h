#pragma once

#include <QWidget>

#include <functional>

class RenQunRows;

// The audience (kind 0: 全部 入门 进阶 备考) or order (kind 1: 时间 热度) drop-down of the teaching
// tab: a white panel of rows built here, none ticked at first. A tap on a row not ticked ticks it
// and reports its text and the kind.
class InstructionalChooseView : public QWidget
{
    Q_OBJECT
public:
    InstructionalChooseView(const QRect &frame, int type, QWidget *parent = nullptr);

    int type() const { return m_type; }
    RenQunRows *rows() const { return m_rows; }

    std::function<void(const QString &text, int type)> chooseClick;

private:
    int m_type = 0;
    RenQunRows *m_rows = nullptr;
};
