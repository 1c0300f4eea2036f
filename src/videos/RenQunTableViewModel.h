#pragma once

#include <QRectF>
#include <QString>
#include <QVariantMap>

#include "platform/ui/scroll/TableViewCell.h"

class Label;

// One row of the teaching tab's drop-downs: its text and whether it is ticked.
class RenQunTableViewModel
{
public:
    // The text of "title" (null gives ""), unticked.
    static RenQunTableViewModel RenQunTableViewModelDict(const QVariantMap &dict);

    QString RenQunM_Content;
    bool RenQunM_isSelect = false;
};

// The layout of a drop-down row from the screen width: the text across the row, the tick near its
// right end and a hairline at its foot, 40 points high.
class RenQunTableViewFrame
{
public:
    RenQunTableViewFrame() = default;
    // screenWidth 0 takes the screen's width.
    explicit RenQunTableViewFrame(const RenQunTableViewModel &model, qreal screenWidth = 0);

    const RenQunTableViewModel &qdRenQimModel() const { return m_model; }
    RenQunTableViewModel &qdRenQimModel() { return m_model; }
    void setQdRenQimModel(const RenQunTableViewModel &model, qreal screenWidth = 0);

    QRectF RenQunF_Content() const { return m_content; }
    QRectF RenQunF_Line() const { return m_line; }
    QRectF RenQunF_Hook() const { return m_hook; }
    qreal cellHeight() const { return m_cellHeight; }

private:
    RenQunTableViewModel m_model;
    QRectF m_content;
    QRectF m_line;
    QRectF m_hook;
    qreal m_cellHeight = 0;
};

// A drop-down row: the centred text, the tick glyph and the hairline.
class RenQunTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static QString reuseIdentifier() { return QStringLiteral("renQunCell"); }

    explicit RenQunTableViewCell(const QString &identifier = reuseIdentifier(), QWidget *parent = nullptr);

    void setQdRenQunFrame(const RenQunTableViewFrame &frame);
    void changeHookShow(bool shown);

    Label *renqun_title() const { return m_title; }
    Label *renqun_Hook() const { return m_hook; }
    QWidget *renqun_line() const { return m_line; }

private:
    Label *m_title = nullptr;
    Label *m_hook = nullptr;
    QWidget *m_line = nullptr;
};
