#pragma once

#include "BriefIntroductionModel.h"

#include "platform/ui/scroll/TableViewCell.h"

class Label;
class RoundImageView;

// A row of the member list: the member's round head and name.
class MemeberCell : public TableViewCell
{
    Q_OBJECT
public:
    using TableViewCell::TableViewCell;

    void refreshDataWithModel(const std::shared_ptr<BriefIntroductionModel> &model);
    RoundImageView *headImgView() const { return m_head; }
    Label *lblName() const { return m_name; }

private:
    RoundImageView *m_head = nullptr;
    Label *m_name = nullptr;
};
