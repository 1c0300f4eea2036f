/*
 * Shows a label picker that has one ProfessionalViewForScreening per label group, read from a
 * cached plist tree. When that tree is empty, a tip view is shown instead; tapping it fetches the
 * tree, saves it and fills the list. The group views report each toggle to subProChosed(), which
 * keeps m_choice as entries of the form {groupId: [label IDs], "ParentLabelType": type}. Closing
 * or confirming may write m_choice to the choice file and report it to the delegate, together with
 * whether every label of every group is chosen.
 */
#include "ProfessionalScreeningView.h"

#include "ComposerRequests.h"

#include "net/common/CommonHelperNet.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QDebug>
#include <QLabel>

namespace {
const QString kScreeningGroupKey = QStringLiteral("ParentLabelType");

// A null value becomes an empty string rather than whatever toString() gives for it.
QString screeningText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The group key of a choice entry: its first key that is not the type.
QString screeningEntryKey(const QVariantMap &entry)
{
    // Keys follow QVariantMap order, which is sorted, so with several group keys the smallest one
    // wins.
    for (auto it = entry.cbegin(); it != entry.cend(); ++it)
        if (it.key() != kScreeningGroupKey)
            return it.key();
    return QString();
}

Button *makeScreeningFooterButton(const QString &title, const QColor &back, QWidget *parent)
{
    auto *button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(back);
    button->setCornerRadius(2);
    return button;
}
} // namespace

QString ProfessionalScreeningView::treeFile()
{
    return AppPaths::documentFile(QStringLiteral("tmvProfessionals.plist"));
}

QString ProfessionalScreeningView::choiceFile()
{
    return AppPaths::documentFile(QStringLiteral("tmvBiaoQianSelectedArr.plist"));
}

ProfessionalScreeningView::ProfessionalScreeningView(const QString &title, const QVariantList &selected,
                                                     QWidget *parent)
    : QWidget(parent), m_title(title), m_defaultSelected(selected), m_requests(new ComposerRequests(this))
{
    // Below the status strip, whatever frame the owner has in mind.
    setGeometry(
        QRectF(0, Style::statusStrip, ScreenMetrics::W(), ScreenMetrics::H() - Style::statusStrip).toRect());
    // The frame is set before createView() because the layout reads width() and height().
    createView();
}

void ProfessionalScreeningView::createView()
{
    const qreal w = width();
    const qreal h = height();
    auto *page = new BoxView(Style::page, this);
    page->setGeometry(rect());

    m_titleLabel = new Label(m_title, this);
    QFont font = m_titleLabel->font();
    font.setPixelSize(Style::titleFontSize);
    m_titleLabel->setFont(font);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setGeometry(
        QRectF(Style::closeWidth, 0, w - 2 * Style::closeWidth, Style::headerHeight).toRect());

    m_close = new Button(this);
    m_close->setTitle(QStringLiteral("关闭"));
    m_close->setTitleColor(ProfessionalViewForScreening::Style::groupTitle);
    m_close->setGeometry(QRectF(w - Style::closeWidth, 0, Style::closeWidth, Style::headerHeight).toRect());
    connect(m_close, &Button::clicked, this, [this] { closeView(); });

    auto *topRule = new BoxView(Style::ruleColor, this);
    topRule->setGeometry(QRectF(0, Style::headerHeight, w, 1).toRect());

    m_table = new ScrollView(this);
    m_table->setShowsScrollIndicators(false);
    m_table->setGeometry(
        QRectF(0, Style::headerHeight + 1, w, h - Style::footerHeight - Style::headerHeight - 1).toRect());
    m_table->hide();

    auto *bottomRule = new BoxView(Style::ruleColor, this);
    bottomRule->setGeometry(QRectF(0, h - Style::footerHeight, w, 1).toRect());
    // The two footer buttons split the width left after three margins: one at the left, one
    // between the buttons, and one at the right.
    const qreal buttonWidth = (w - 3 * Style::footerMargin) / 2;
    const qreal buttonTop = h - Style::footerHeight + (Style::footerHeight - Style::footerButtonHeight) / 2;
    m_clear = makeScreeningFooterButton(QStringLiteral("清空"), Style::clearBack, this);
    m_clear->setGeometry(
        QRectF(Style::footerMargin, buttonTop, buttonWidth, Style::footerButtonHeight).toRect());
    connect(m_clear, &Button::clicked, this, [this] { clearAll(); });
    m_sure = makeScreeningFooterButton(QStringLiteral("确定"), Style::confirmBack, this);
    m_sure->setGeometry(
        QRectF(2 * Style::footerMargin + buttonWidth, buttonTop, buttonWidth, Style::footerButtonHeight)
            .toRect());
    connect(m_sure, &Button::clicked, this, [this] { confirm(); });

    // Over the middle of the window, whatever this view's own offset.
    const qreal windowHeight = ScreenMetrics::H();
    // This view starts statusStrip below the window top. Subtracting it puts the tip at a quarter
    // of the window height in window terms.
    m_tips = new NoContentTipsView(
        QRectF(0, windowHeight / 4 - Style::statusStrip, w, windowHeight * 0.3).toRect(), this);
    m_tips->tipsLabel()->setText(Style::tipText());
    m_tips->setDelegate(this);
    m_tips->show();

    // Starts from the cached tree. If the tree has no groups, fillFrom() leaves the tip shown.
    fillFrom(PlistIO::readDictionary(treeFile()));
}

// Returns false and leaves the current rows in place when the tree has no "ALLLabel" groups.
bool ProfessionalScreeningView::fillFrom(const QVariantMap &tree)
{
    const QVariantList all = tree.value(QStringLiteral("ALLLabel")).toList();
    if (all.isEmpty())
        return false;
    // The preset maps each group ID to its chosen label IDs. For example, {"ID": "7", "LabelItem":
    // "11,12"} gives "7" → ["11", "12"].
    QHash<QString, QStringList> preset;
    for (const QVariant &value : std::as_const(m_defaultSelected)) {
        const QVariantMap chosen = value.toMap();
        preset.insert(screeningText(chosen.value(QStringLiteral("ID"))),
                      screeningText(chosen.value(QStringLiteral("LabelItem")))
                          .split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
    // A refill drops the old rows and the choice. The preset only marks buttons in the new group
    // views, and m_choice starts empty.
    qDeleteAll(m_groupViews);
    m_groupViews.clear();
    m_groups.clear();
    m_choice.clear();
    for (const QVariant &value : all) {
        const QVariantMap group = value.toMap();
        QVariantList labels;
        for (const QVariant &label : group.value(QStringLiteral("ThemeLabelList")).toList()) {
            const QVariantMap record = label.toMap();
            labels.append(QVariantMap{
                {QStringLiteral("LabelID"), screeningText(record.value(QStringLiteral("LabelID")))},
                {QStringLiteral("LabelName"), screeningText(record.value(QStringLiteral("LabelName")))}});
        }
        const QString id = screeningText(group.value(QStringLiteral("ID")));
        QVariantMap held{{QStringLiteral("Name"), screeningText(group.value(QStringLiteral("Name")))},
                         {kScreeningGroupKey, screeningText(group.value(kScreeningGroupKey))},
                         {QStringLiteral("ID"), id},
                         {QStringLiteral("SubNameList"), labels}};
        if (preset.contains(id))
            held.insert(QStringLiteral("SelectedSubs"), preset.value(id));
        m_groups.append(held);
    }
    m_tips->hide();
    m_table->show();
    // The rows stack top to bottom, and the content height is the sum of their heights.
    qreal top = 0;
    for (int row = 0; row < m_groups.size(); ++row) {
        const QVariantMap group = m_groups.at(row).toMap();
        auto *view = new ProfessionalViewForScreening(
            group.value(QStringLiteral("Name")).toString(), group.value(QStringLiteral("ID")).toString(),
            group.value(QStringLiteral("SubNameList")).toList(),
            group.value(QStringLiteral("SelectedSubs")).toStringList(), row, this, m_table->contentView());
        view->move(0, int(top));
        view->show();
        top += view->height();
        m_groupViews.append(view);
    }
    m_table->setContentSize(QSizeF(width(), top));
    return true;
}

// Returns the index of the entry holding the group ID as a key, or −1.
int ProfessionalScreeningView::entryOf(const QString &proId) const
{
    for (int i = 0; i < m_choice.size(); ++i)
        if (m_choice.at(i).toMap().contains(proId))
            return i;
    return -1;
}

void ProfessionalScreeningView::subProChosed(const QString &proId, int index, int, bool selected, Button *btn,
                                             int psvIndex)
{
    // In single-group mode, a pick is refused while the choice holds an entry of another group.
    // The button is flipped back and nothing is recorded.
    if (m_isUnMultiselect && selected) {
        for (const QVariant &entry : std::as_const(m_choice)) {
            if (screeningEntryKey(entry.toMap()) != proId) {
                if (psvIndex >= 0 && psvIndex < m_groupViews.size())
                    m_groupViews.at(psvIndex)->changeBtnState(btn);
                return;
            }
        }
    }
    QVariantMap group;
    // When several groups share an ID, the last one is used.
    for (const QVariant &value : std::as_const(m_groups))
        if (value.toMap().value(QStringLiteral("ID")).toString() == proId)
            group = value.toMap();
    const QVariantList labels = group.value(QStringLiteral("SubNameList")).toList();
    // An out-of-range index gives an empty label ID.
    const QString labelId = index >= 0 && index < labels.size()
                                ? labels.at(index).toMap().value(QStringLiteral("LabelID")).toString()
                                : QString();
    const int at = entryOf(proId);
    // Selecting adds the label once. Deselecting removes it, and an entry left with no labels is
    // dropped, so an entry is never empty.
    if (selected) {
        if (at < 0) {
            m_choice.append(QVariantMap{{proId, QStringList{labelId}},
                                        {kScreeningGroupKey, group.value(kScreeningGroupKey)}});
        } else {
            QVariantMap entry = m_choice.at(at).toMap();
            QStringList ids = entry.value(proId).toStringList();
            if (!ids.contains(labelId))
                ids.append(labelId);
            entry.insert(proId, ids);
            m_choice[at] = entry;
        }
    } else if (at >= 0) {
        QVariantMap entry = m_choice.at(at).toMap();
        QStringList ids = entry.value(proId).toStringList();
        ids.removeAll(labelId);
        if (ids.isEmpty()) {
            m_choice.removeAt(at);
        } else {
            entry.insert(proId, ids);
            m_choice[at] = entry;
        }
    }
    // Any pending tree request is dropped once the user picks.
    m_requests->cancelAll();
}

// A failed request only logs. A reply without groups restores the tip text.
void ProfessionalScreeningView::noContentViewClick()
{
    m_requests->labelTree([this](const ComposerRequests::LabelTreeResult &result) {
        if (!result.replied) {
            qInfo("请求失败");
            return;
        }
        // The tree counts whatever the reply's code says.
        const std::optional<QVariantMap> &tree = result.payload;
        if (tree && !tree->value(QStringLiteral("ALLLabel")).toList().isEmpty()) {
            CommonHelperNet::saveProfeesionalsFromServiec(*tree);
            fillFrom(*tree);
            return;
        }
        m_tips->tipsLabel()->setText(Style::tipText());
    });
}

// A null title leaves its button as it is, while an empty non-null string blanks it. The flag
// decides whether closing reports the choice.
void ProfessionalScreeningView::setCloseBtnTitle(const QString &close, const QString &clear,
                                                 const QString &sure, bool cancelNeedReturnSelected)
{
    if (!close.isNull())
        m_close->setTitle(close);
    if (!clear.isNull())
        m_clear->setTitle(clear);
    if (!sure.isNull())
        m_sure->setTitle(sure);
    m_closeAndReturnValue = cancelNeedReturnSelected;
}

void ProfessionalScreeningView::clearAll()
{
    for (ProfessionalViewForScreening *view : std::as_const(m_groupViews))
        view->clearSelection();
    m_choice.clear();
    m_requests->cancelAll();
}

// Every group needs an entry whose label count equals its label list's size. For example, 3 of 3
// passes and 2 of 3 fails. With no groups the result is true.
bool ProfessionalScreeningView::isSelectedAll() const
{
    for (const QVariant &value : m_groups) {
        const QVariantMap group = value.toMap();
        const int at = entryOf(group.value(QStringLiteral("ID")).toString());
        if (at < 0)
            return false;
        const QVariantMap entry = m_choice.at(at).toMap();
        if (entry.value(screeningEntryKey(entry)).toStringList().size() !=
            group.value(QStringLiteral("SubNameList")).toList().size())
            return false;
    }
    return true;
}

// The file is written only when the picker does not require a choice.
void ProfessionalScreeningView::writeChoiceFile() const
{
    if (!m_noSelectedCanNotHidden)
        PlistIO::write(choiceFile(), m_choice);
}

// The view is always hidden and its requests always cancelled. The file write and the close report
// happen only when closing must return the choice.
void ProfessionalScreeningView::closeView()
{
    m_requests->cancelAll();
    hide();
    if (!m_closeAndReturnValue)
        return;
    writeChoiceFile();
    if (ProfessionalScreeningViewDelegate *delegate = m_delegate.get())
        delegate->proCloseChosed(m_choice, isSelectedAll());
}

// With a required choice, confirming with nothing picked only shows the alert and the picker stays
// open.
void ProfessionalScreeningView::confirm()
{
    if (m_noSelectedCanNotHidden && m_choice.isEmpty()) {
        (new AlertView(QStringLiteral("提示"), QStringLiteral("请选择标签属性后,再点击发布!"),
                       QStringLiteral("确定")))
            ->show();
        return;
    }
    // The close report may drop this picker; what is reported comes from before.
    const QVariantList choice = m_choice;
    const bool all = isSelectedAll();
    QPointer<ProfessionalScreeningView> self(this);
    closeView();
    if (!self)
        return;
    // The file is written again and proChosed() follows. Both run after closeView(), which may
    // already have written the file and sent proCloseChosed().
    writeChoiceFile();
    if (ProfessionalScreeningViewDelegate *delegate = m_delegate.get())
        delegate->proChosed(choice, all);
}
