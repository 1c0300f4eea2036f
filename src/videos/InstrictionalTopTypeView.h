#pragma once

#include <QWidget>

#include <functional>

class QDLeftRightStrButton;

// The teaching tab's filter bar: label ("筛选/全部"), audience ("适合人群") and order ("排序")
// toggles with a drop-down glyph ("–" closed, "?" open), and the search glyph. A toggle reports
// its new state; the search button unselects the others and reports.
class InstrictionalTopTypeView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int typeTag = 100;
    static constexpr int renqunTag = 101;
    static constexpr int paixuTag = 102;
    static constexpr int sousuoTag = 103;

    explicit InstrictionalTopTypeView(const QRect &frame, QWidget *parent = nullptr);

    QDLeftRightStrButton *button(int tag) const;

    // Every toggle to "–" and unselected but the one of tag (103: all of them).
    void clearButtonicon(int tag);
    // The label button reads "筛选/" and text.
    void changeTypeString(const QString &text);

    std::function<void(InstrictionalTopTypeView *bar, bool selected)> typeClick;
    std::function<void(InstrictionalTopTypeView *bar, bool selected)> renqunClick;
    std::function<void(InstrictionalTopTypeView *bar, bool selected)> paixuClick;
    std::function<void()> sousuoClick;

private:
    void createInstrictionalTopTypeView();
    void selectClick(QDLeftRightStrButton *button);

    QDLeftRightStrButton *m_buttons[4] = {};
};
