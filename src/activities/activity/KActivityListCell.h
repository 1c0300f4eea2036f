#pragma once

#include "KActivityListModel.h"

#include "platform/ui/scroll/TableViewCell.h"

class BoxView;
class ImageView;
class Label;

// A row of the activity list (150 pt): the cover over the full width, under it the kind tag in its
// colour followed by the title, the remaining time at the right and a grey strip at the bottom.
class KActivityListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString cellID = QStringLiteral("cell");

    explicit KActivityListCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void setActivityModel(const KActivityListModel &model);
    const KActivityListModel &activityModel() const { return m_model; }

    ImageView *coverView() const { return m_cover; }
    Label *titleLabel() const { return m_title; }
    Label *timeLabel() const { return m_time; }
    // The tag part of the title line and its colour ("" for an unknown kind).
    QString tagText() const;
    QColor tagColour() const;

protected:
    void layoutContentView() override;

private:
    KActivityListModel m_model;
    ImageView *m_cover = nullptr;
    Label *m_title = nullptr;
    Label *m_time = nullptr;
    BoxView *m_strip = nullptr;
};
