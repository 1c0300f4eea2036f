#pragma once

#include "ReusableView.h"

#include <QMargins>

#include <optional>

class QLabel;

// A table row's view. Subclasses add their subviews to contentView(); the plain styles also
// offer an image and one or two text labels, built on first use. The table draws a separator
// line along the bottom edge unless it has none.
class TableViewCell : public ReusableView
{
    Q_OBJECT
public:
    enum class Style
    {
        Default,
        Subtitle
    };
    enum class SelectionStyle
    {
        None,
        Default
    };

    explicit TableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    Style cellStyle() const { return m_style; }
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);

    QLabel *textLabel();
    // Under the text in the subtitle style, after it otherwise.
    QLabel *detailTextLabel();
    // A picture at the leading edge; give it a pixmap.
    QLabel *imageView();

    // The cell's own separator inset; without one the table's applies.
    QMargins separatorInset() const;
    void setSeparatorInset(const QMargins &inset);
    bool showsSeparator() const { return m_showsSeparator; }

    // The table's separator settings (the table calls this when it places the cell).
    void applyTableSeparator(bool shows, const QColor &color, const QMargins &tableInset);

protected:
    void layoutContentView() override;

private:
    void layoutSeparator();
    void layoutStandardParts();

    Style m_style;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    QLabel *m_imageView = nullptr;
    QWidget *m_separator = nullptr;
    std::optional<QMargins> m_ownSeparatorInset;
    QMargins m_tableSeparatorInset;
    QColor m_separatorColor;
    bool m_showsSeparator = false;
};
