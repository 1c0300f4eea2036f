#pragma once

#include "platform/ui/scroll/TableViewCell.h"

class Label;

// One row of the side drawer: an icon-font glyph, a centred title and a red "new" badge.
class CeBianLanTableCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit CeBianLanTableCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    Label *iconLable() const { return m_icon; }
    Label *titleLable() const { return m_title; }
    Label *iconNew() const { return m_new; }

    // Shows or hides the "new" badge.
    void isShowNewIcon(bool show);

private:
    void createCeBianLanTableCellView();

    Label *m_icon = nullptr;
    Label *m_title = nullptr;
    Label *m_new = nullptr;
};
