#pragma once

#include "CircleListEntry.h"

#include "platform/ui/scroll/TableViewCell.h"

class CircleHeadView;
class Label;

// A row of the hot-circle list (80 pt): head, name, theme and member counts and the private mark.
// The row's content stops 1 pt short of its bottom, so the table's grey parts the rows.
class KHotCircleCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 80;
    static inline const QColor countGrey = QColor::fromRgbF(0.624f, 0.627f, 0.627f);

    explicit KHotCircleCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    const KHotCircleModel &hotCircleModel() const { return m_model; }
    void setHotCircleModel(const KHotCircleModel &model);

    CircleHeadView *iconImageView() const { return m_icon; }
    Label *circleNameLabel() const { return m_name; }
    Label *circleThemeLabel() const { return m_theme; }
    Label *circleMemberLabel() const { return m_member; }
    Label *circlePrivateIcon() const { return m_private; }

protected:
    void layoutContentView() override;

private:
    void setUpUI();

    KHotCircleModel m_model;
    CircleHeadView *m_icon = nullptr;
    Label *m_name = nullptr;
    Label *m_theme = nullptr;
    Label *m_member = nullptr;
    Label *m_private = nullptr;
};
