/*
 * Builds a white drop-down panel whose rows are a fixed list of texts chosen by kind. A picked
 * row's text goes to chooseClick together with the panel's kind.
 */
#include "InstructionalChooseView.h"

#include "RenQunRows.h"

#include <QPalette>

namespace {
QStringList chooserTexts(int type)
{
    if (type == 0)
        return {QStringLiteral("全部"), QStringLiteral("入门"), QStringLiteral("进阶"),
                QStringLiteral("备考")};
    if (type == 1)
        return {QStringLiteral("时间"), QStringLiteral("热度")};
    // Any kind other than 0 or 1 gets no rows at all.
    return {};
}
} // namespace

InstructionalChooseView::InstructionalChooseView(const QRect &frame, int type, QWidget *parent)
    : QWidget(parent), m_type(type)
{
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_rows = new RenQunRows(this);
    m_rows->setTexts(chooserTexts(type));
    m_rows->picked = [this](int, const QString &text) {
        // Without a handler set, a pick is dropped.
        if (chooseClick)
            chooseClick(text, m_type);
    };
}
