#pragma once

#include "BriefIntroductionModel.h"

#include "platform/ui/scroll/CollectionViewCell.h"

class Label;
class RoundImageView;

// One member of the introduction's member strip: a round head over the name.
class BriefIntroductionCell : public CollectionViewCell
{
    Q_OBJECT
public:
    using CollectionViewCell::CollectionViewCell;

    void setBFModel(const std::shared_ptr<BriefIntroductionModel> &model);
    std::shared_ptr<BriefIntroductionModel> BFModel() const { return m_model; }
    RoundImageView *headImage() const { return m_head; }
    Label *nameLabel() const { return m_name; }

private:
    std::shared_ptr<BriefIntroductionModel> m_model;
    RoundImageView *m_head = nullptr;
    Label *m_name = nullptr;
};
