#pragma once

// The plain rows of the table benchmark (a head, a name, a time and a wrapping text) and the
// timing helpers, shared with the theme-row benchmark, which measures its rows against these in
// the same run.
#include "../StepClock.h"
#include "kit/list/MyTableview.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>

#include <vector>

namespace PlainRows {

constexpr int rowCount = 1000;
constexpr qreal stepPoints = 40;
constexpr QSize screen(375, 667);
// Targets of a scrolled list: the first frame, the 95th percentile and the slowest step.
constexpr double firstFrameTargetMs = 30;
constexpr double p95TargetMs = 8;
constexpr double maxTargetMs = 16;

// A row like the theme rows: a head picture, a name, a time and a wrapping text whose length
// sets the row's height.
class BenchCell : public TableViewCell
{
public:
    explicit BenchCell(const QString &id)
        : TableViewCell(id), m_head(new QLabel(contentView())), m_name(new QLabel(contentView())),
          m_time(new QLabel(contentView())), m_text(new QLabel(contentView()))
    {
        m_head->setAutoFillBackground(true);
        m_text->setWordWrap(true);
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont small = m_time->font();
        small.setPixelSize(11);
        m_time->setFont(small);
    }

    void fill(int row, const QString &text)
    {
        QPalette palette = m_head->palette();
        palette.setColor(QPalette::Window, QColor::fromHsv((row * 47) % 360, 120, 220));
        m_head->setPalette(palette);
        m_name->setText(QStringLiteral("用户 %1").arg(row));
        m_time->setText(QStringLiteral("%1分钟前").arg(row % 60 + 1));
        m_text->setText(text);
    }

protected:
    void layoutContentView() override
    {
        TableViewCell::layoutContentView();
        m_head->setGeometry(10, 10, 40, 40);
        m_name->setGeometry(60, 10, width() - 140, 20);
        m_time->setGeometry(width() - 80, 10, 70, 20);
        m_text->setGeometry(60, 34, width() - 70, height() - 44);
    }

private:
    QLabel *m_head;
    QLabel *m_name;
    QLabel *m_time;
    QLabel *m_text;
};

class Rows : public TableViewDataSource
{
public:
    Rows()
    {
        const QString sentence = QStringLiteral("今天的素描练习画了石膏像，光影还要再练。");
        for (int row = 0; row < rowCount; ++row) {
            const int lines = 1 + (row * 7) % 5; // one to five lines of text
            m_texts.append(sentence.repeated(lines * 2 - 1).left(lines * 20));
            m_heights.push_back(54 + lines * 18.0);
        }
    }
    int numberOfRows(TableView *, int) override { return rowCount; }
    qreal heightForRow(TableView *, const IndexPath &path) override { return m_heights[size_t(path.row)]; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        auto *cell = static_cast<BenchCell *>(table->dequeueReusableCell(QStringLiteral("row")));
        if (!cell)
            cell = new BenchCell(QStringLiteral("row"));
        cell->fill(path.row, m_texts[path.row]);
        return cell;
    }

private:
    QStringList m_texts;
    std::vector<qreal> m_heights;
};

// The phone window the list appears in, shown and painted once with a title: the font
// database, the window and the paint engine are the application's start-up, not the list's.
inline double startUp(QWidget &window, QImage &image, QSize screen)
{
    QElapsedTimer timer;
    timer.start();
    window.resize(screen);
    auto *title = new QLabel(QStringLiteral("首页"), &window);
    title->setGeometry(0, 0, screen.width(), 44);
    title->setAlignment(Qt::AlignCenter);
    window.show();
    window.render(&image);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace PlainRows
