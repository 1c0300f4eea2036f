#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

class ArtCircleSearchCellModel;
class CircleHeadView;
class Label;

// A row of circle search and of the created circles: head (an animated ".gif" plays), name, the
// two counts prepared by CircleRows::dataTogether, the private mark and a thin bottom line. Sized
// by its record (cellWidth x cellHeight).
class ArtCircleSearchTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QColor lineGrey = Palette::barGrey;
    static inline const QColor markColor = Palette::textGrey;
    static inline const QString placeholderName = QStringLiteral("图片.png");

    explicit ArtCircleSearchTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // Sizes the row from the record, lays it out, clears it and fills it (nil: cleared only).
    void controlValueAndFrame(const std::shared_ptr<ArtCircleSearchCellModel> &record);
    void bindDatasWithModel(const std::shared_ptr<ArtCircleSearchCellModel> &record);

    CircleHeadView *headImage() const { return m_head; }
    Label *nameLabel() const { return m_name; }
    Label *themeCountLabel() const { return m_themeCount; }
    Label *memberCountLabel() const { return m_memberCount; }
    Label *privateMark() const { return m_private; }
    QWidget *bottomLine() const { return m_line; }

protected:
    void layoutContentView() override;

private:
    void createCellView();
    Label *createLbl();
    void createLine();
    void placeSubviews();

    std::shared_ptr<ArtCircleSearchCellModel> m_record;
    QSizeF m_size;
    CircleHeadView *m_head = nullptr;
    Label *m_name = nullptr;
    Label *m_themeCount = nullptr;
    Label *m_memberCount = nullptr;
    Label *m_private = nullptr;
    QWidget *m_line = nullptr;
};
