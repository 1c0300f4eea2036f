#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class Button;
class Label;

// The own bar of a full-window step: a back glyph (tag 1), a title and a "发布" button (tag 2).
class PostStepBar : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        qreal height = 64;
        qreal glyphSize = 22;
        QColor accent;
        QRect backFrame;
    };
    PostStepBar(const QString &title, const Look &look, QWidget *parent);

    Button *leftButton() const { return m_left; }
    Label *centerLabele() const { return m_title; }
    Button *rightButton() const { return m_right; }

private:
    Button *m_left = nullptr;
    Label *m_title = nullptr;
    Button *m_right = nullptr;
};
