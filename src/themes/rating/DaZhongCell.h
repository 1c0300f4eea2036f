#pragma once

#include "DaZhongFrame.h"

#include "platform/ui/scroll/TableViewCell.h"

class Label;
class RoundImageView;

// A rating row: the rater's round head, name and score. Each frame given clears the row first, so
// nothing of an earlier row shows in a reused cell.
class DaZhongCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit DaZhongCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    RoundImageView *img_Head() const { return m_head; }
    Label *lbl_UserNameText() const { return m_name; }
    Label *lbl_Fraction() const { return m_fraction; }

    const DaZhongFrame &dzFrame() const { return m_frame; }
    void setDzFrame(const DaZhongFrame &frame);

private:
    void createDaZhongCellView();
    void clearKongjianData();
    void settingQDFrame();
    void settingQDData();

    DaZhongFrame m_frame;
    RoundImageView *m_head = nullptr;
    Label *m_name = nullptr;
    Label *m_fraction = nullptr;
};
