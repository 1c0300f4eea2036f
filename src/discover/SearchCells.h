#pragma once

#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QColor>
#include <QString>

class CircleHeadView;
class ImageView;
class Label;
class QLabel;
class QWidget;

// The rows and items of the search result lists.

// A teaching video of the search grid: cover, title and popularity, filling the square item
// exactly: (width - 43) + 3 + 20 + 20.
class KSearchVideoCell : public CollectionViewCell
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal nameSize = 16;
        static constexpr qreal popularitySize = 14;
        static inline const QColor name{89, 89, 89};
        static inline const QColor popularity{0x9F, 0x9F, 0x9F};
    };

    explicit KSearchVideoCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    ImageView *videoImageView() const { return m_image; }
    Label *videoNameLabel() const { return m_name; }
    Label *videoPopularityLabel() const { return m_popularity; }

protected:
    void layoutContentView() override;

private:
    ImageView *m_image = nullptr;
    Label *m_name = nullptr;
    Label *m_popularity = nullptr;
};

// A row of the tutorial and academy lists: the cell's own text label over a bottom hairline.
class KAcademyCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QColor lineColor{0xDC, 0xDD, 0xDD};

    explicit KAcademyCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

protected:
    void layoutContentView() override;

private:
    QWidget *m_line = nullptr;
};

// A circle found by name: head, name with the word's first occurrence in red, theme and member
// counts, and the private glyph.
class KCircleCell : public TableViewCell
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal rowHeight = 80;
        static constexpr qreal titleSize = 16;
        static constexpr qreal countSize = 14;
        static inline const QColor title{52, 40, 34};
        static inline const QColor count{0xB2, 0xB2, 0xB2};
        static inline const QString privateGlyph = QStringLiteral("k");
    };

    explicit KCircleCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // The name as shown, with the first occurrence of word (exact, case-sensitive) in red.
    void setTitle(const QString &name, const QString &word);
    // The highlighted part's start in the name, or -1 when none is highlighted.
    qsizetype highlightStart() const { return m_highlight; }

    CircleHeadView *circleImage() const { return m_image; }
    QLabel *circleTitleLabel() const { return m_title; }
    Label *circleThemeNumber() const { return m_theme; }
    Label *circleMemberNumber() const { return m_member; }
    Label *circlePrivateIcon() const { return m_private; }

protected:
    void layoutContentView() override;

private:
    CircleHeadView *m_image = nullptr;
    QLabel *m_title = nullptr;
    Label *m_theme = nullptr;
    Label *m_member = nullptr;
    Label *m_private = nullptr;
    QWidget *m_line = nullptr;
    qsizetype m_highlight = -1;
};

// A picture of the study-material grid, filling the item.
class KPictureCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit KPictureCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    ImageView *imageView() const { return m_image; }

protected:
    void layoutContentView() override;

private:
    ImageView *m_image = nullptr;
};

// An image-text or video material: a square cover 3 points inside the row and its title, with a
// 5-point gap under each row.
class KImageTextCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr qreal gap = 5;
    static inline const QColor titleColor{0x7A, 0x7A, 0x7A};

    explicit KImageTextCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    ImageView *coverView() const { return m_cover; }
    Label *titleLabel() const { return m_title; }

protected:
    void layoutContentView() override;

private:
    ImageView *m_cover = nullptr;
    Label *m_title = nullptr;
};
