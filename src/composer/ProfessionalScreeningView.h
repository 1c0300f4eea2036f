#pragma once

#include "ProfessionalViewForScreening.h"

#include "kit/list/NoContentTipsView.h"

#include <QVariantList>
#include <QWidget>

class Button;
class ComposerRequests;
class Label;
class ScrollView;

class ProfessionalScreeningViewDelegate
{
public:
    virtual ~ProfessionalScreeningViewDelegate() = default;
    // After confirming: the choice list and whether every label of the tree is in it.
    virtual void proChosed(const QVariantList &choice, bool isSelectedAll) = 0;
    // On closing, when the picker was told to report it.
    virtual void proCloseChosed(const QVariantList &, bool) {}
};

// The major label picker over the key window: the label tree's groups, one row each; the choice
// goes back through the delegate. The tree comes from its cache file, or from the server on a tap
// of the tip when there is none.
class ProfessionalScreeningView : public QWidget,
                                  public ProfessionalViewForScreeningDelegate,
                                  public NoContentTipsViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal statusStrip = 20;
        static constexpr qreal headerHeight = 40;
        static constexpr qreal closeWidth = 46;
        static constexpr qreal footerHeight = 80;
        static constexpr qreal footerButtonHeight = 40;
        static constexpr qreal footerMargin = 20;
        static constexpr qreal rule = 0.5;
        static constexpr int titleFontSize = 15;
        static inline const QColor page = ProfessionalViewForScreening::Style::off;
        static inline const QColor ruleColor = ProfessionalViewForScreening::Style::lineGrey;
        static inline const QColor clearBack = QColor::fromRgbF(0.6f, 0.6f, 0.6f);
        static inline const QColor confirmBack = ProfessionalViewForScreening::Style::on;
        static QString tipText() { return QStringLiteral("加载失败\n点我重试"); }
    };
    // The cache of the tree and the file the last choice is written to (never read back).
    static QString treeFile();
    static QString choiceFile();

    // selected: {"ID", "LabelItem"} records of labels chosen before, or empty.
    ProfessionalScreeningView(const QString &title, const QVariantList &selected, QWidget *parent);

    void setCloseBtnTitle(const QString &close, const QString &clear, const QString &sure,
                          bool cancelNeedReturnSelected);
    void setNoSelectedCanNotHidden(bool on) { m_noSelectedCanNotHidden = on; }
    void setIsUnMultiselect(bool on) { m_isUnMultiselect = on; }
    void setDelegate(ProfessionalScreeningViewDelegate *delegate) { m_delegate.set(delegate); }

    QVariantList arrProsAndSubPros() const { return m_choice; }
    QList<ProfessionalViewForScreening *> arrProViewForScrs() const { return m_groupViews; }
    NoContentTipsView *tipsView() const { return m_tips; }
    ScrollView *table() const { return m_table; }
    Button *closeButton() const { return m_close; }
    Button *clearButton() const { return m_clear; }
    Button *sureButton() const { return m_sure; }

    void subProChosed(const QString &proId, int index, int type, bool selected, Button *btn,
                      int psvIndex) override;
    void noContentViewClick() override;

private:
    void createView();
    // Fills the rows from tree (the "ALLLabel" form); false when it holds no group.
    bool fillFrom(const QVariantMap &tree);
    void clearAll();
    void closeView();
    void confirm();
    bool isSelectedAll() const;
    void writeChoiceFile() const;
    int entryOf(const QString &proId) const;

    QString m_title;
    QVariantList m_defaultSelected;
    QVariantList m_groups;
    QVariantList m_choice;
    QList<ProfessionalViewForScreening *> m_groupViews;
    bool m_noSelectedCanNotHidden = false;
    bool m_closeAndReturnValue = false;
    bool m_isUnMultiselect = false;
    WeakDelegate<ProfessionalScreeningViewDelegate> m_delegate;
    ComposerRequests *m_requests = nullptr;
    NoContentTipsView *m_tips = nullptr;
    ScrollView *m_table = nullptr;
    Label *m_titleLabel = nullptr;
    Button *m_close = nullptr;
    Button *m_clear = nullptr;
    Button *m_sure = nullptr;
};
