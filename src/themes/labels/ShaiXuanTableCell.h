#pragma once

#include "ShaiXuanCellModel.h"

#include "platform/ui/scroll/TableViewCell.h"

class Label;

// A row of the label panel: a group (cellTag 10) on the left or a label (cellTag 11) on the right.
// Its text fills the row, centred; a label row shows a hook at its right edge when asked to.
class ShaiXuanTableCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int groupTag = 10;
    static constexpr int labelTag = 11;

    explicit ShaiXuanTableCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    Label *textLabels() const { return m_text; }
    Label *hookLabel() const { return m_hook; }
    int cellTag() const { return m_cellTag; }

    // A group row: its name, pink on pale grey when chosen, else dark grey on light grey.
    void setCellModel(const ShaiXuanCellModel &group);
    // A label row: its name, pink on white when chosen, else dark grey on pale grey; the hook only
    // when showHook and chosen.
    void setFenleiModel(const ShaiXuanFenLeiModel &label, bool showHook);

protected:
    void layoutContentView() override;

private:
    Label *m_text = nullptr;
    Label *m_hook = nullptr;
    int m_cellTag = groupTag;
};
