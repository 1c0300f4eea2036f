#pragma once

#include "ExamStyle.h"
#include "ObjectveListModel.h"

#include "kit/pager/BottomView.h"
#include "platform/ui/SystemPalette.h"

#include <QList>
#include <QVariantMap>

class Label;
class RadioButton;

// One question of the objective test: its number, text and points, then up to four options as
// one radio group. A choice becomes the page's OptionsDic ({"option", "index"}) and is reported
// through the page's block. The page is built once, so a page shown again keeps its choice.
class ObjectiveScorllerChildView : public BottomView
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal inset = 10;
        static constexpr qreal titleHeight = 60;
        static constexpr qreal textSize = 16;
        static constexpr qreal titleExtra = 5;
        static constexpr qreal optionExtra = 20;
        static constexpr qreal indicatorSide = 25;
        static constexpr int mostOptions = 4;
        static inline const QColor text = ExamStyle::grey;
        static inline const QColor circle = SystemPalette::midGrey;
        static inline const QColor indicator = ExamStyle::red;
        static inline const QString titleFormat = QStringLiteral("%1、%2(%3分)");
        static inline const QString optionFormat = QStringLiteral("%1、%2");
    };

    explicit ObjectiveScorllerChildView(QWidget *parent = nullptr);

    void loadViewData() override;

    // The description the page was given: {"key": question, "index": number from 1 as text}.
    static QVariantMap pageRecord(const TestPapersQueListModel &question, int number);

    QVariantMap OptionsDic() const { return m_optionsDic; }
    QString index() const { return m_index; }
    Label *titleLabel() const { return m_titleLabel; }
    QList<RadioButton *> buttons() const { return m_buttons; }

private:
    void logSelectedButton(RadioButton *button);

    TestPapersQueListModel m_testModel;
    QString m_index;
    Label *m_titleLabel = nullptr;
    QList<RadioButton *> m_buttons;
    QVariantMap m_optionsDic;
};

Q_DECLARE_METATYPE(TestPapersQueListModel)
