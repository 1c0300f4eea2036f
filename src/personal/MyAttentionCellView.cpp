/*
 * Builds and fills one row of a follows list from a MyAttentionModel. The constructor creates
 * every label once. reloadDataWithModel clears them, then lays them out left to right, each frame
 * starting from the previous one's right edge, so the name's measured width moves everything after
 * it on the first line. Numeric codes for identity, grade and subject become text through three
 * fixed tables counted from 1.
 */
#include "MyAttentionCellView.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/util/BirthdayAge.h"
#include "kit/util/StringFrame.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

#include <array>

namespace {
// Row texts by number, counted from 1; anything outside a table reads as empty text.
template <std::size_t N>
QString attentionTableText(const std::array<const char16_t *, N> &table, const QString &number)
{
    // Example: " 2 " trims to 2 and picks the second entry; "0", "abc" and, for the three-entry
    // table, "4" give empty text.
    bool ok = false;
    const int index = number.trimmed().toInt(&ok);
    if (!ok || index < 1 || index > int(N))
        return {};
    return QString::fromUtf16(table[std::size_t(index - 1)]);
}

constexpr std::array<const char16_t *, 3> kAttentionIdentities{u"学生", u"教师", u"机构"};
constexpr std::array<const char16_t *, 16> kAttentionGrades{
    u"小一", u"小二", u"小三", u"小四", u"小五", u"小六", u"初一", u"初二",
    u"初三", u"高一", u"高二", u"高三", u"大一", u"大二", u"大三", u"大四"};
constexpr std::array<const char16_t *, 8> kAttentionSubjects{u"舞蹈", u"表演", u"书法", u"空乘",
                                                             u"美术", u"音乐", u"播音", u"编导"};

void addAttentionDivider(Label *label)
{
    // The divider is a child of the label at its left edge, so it sits between that label and the
    // previous one and is hidden together with it.
    auto *divider = new BoxView(MyAttentionCellView::Style::divider, label);
    divider->setGeometry(0, 2, 1, 15);
}
} // namespace

MyAttentionCellView::MyAttentionCellView(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    m_head = new RoundImageView(content);
    m_head->setContentMode(ImageView::ContentMode::AspectFill);
    m_name = new Label(content);
    m_name->setFont(Fonts::system(Style::nameFontSize));
    m_name->setTextColor(Style::text);
    // The base font from createLblWithFont is replaced with the icon font for the sex mark.
    m_sex = createLblWithFont(Style::sexFontSize);
    m_sex->setFont(Fonts::icon(Style::sexFontSize));
    m_sex->setTextColor(Style::onMark);
    m_age = createLblWithFont(Style::smallFontSize);
    m_age->setTextColor(Style::onMark);
    m_age->setTextAlignment(Qt::AlignLeft);
    m_level = createLblWithFont(Style::smallFontSize);
    m_level->setTextColor(Style::onMark);
    m_identity = createLblWithFont(Style::infoFontSize);
    m_grade = createLblWithFont(Style::infoFontSize);
    m_subject = createLblWithFont(Style::infoFontSize);
    // Only grade and subject get a leading divider; identity opens the second line.
    addAttentionDivider(m_grade);
    addAttentionDivider(m_subject);
    m_bottomLine = new BoxView(Style::divider, content);
}

Label *MyAttentionCellView::createLblWithFont(qreal size)
{
    auto *label = new Label(contentView());
    label->setFont(Fonts::system(size));
    label->setTextColor(Style::text);
    label->setTextAlignment(Qt::AlignHCenter);
    return label;
}

void MyAttentionCellView::clearViewData()
{
    // Rows are reused, so every label is reset and the head returns to the placeholder before the
    // next model is filled in.
    m_head->setImageName(Style::placeholder);
    for (Label *label : {m_name, m_sex, m_level, m_identity, m_subject, m_grade, m_age})
        label->setText(QString());
}

int MyAttentionCellView::ageWithDateOfBirth(const QString &birthday)
{
    // A birthday that cannot be read gives 0.
    return BirthdayAge::years(birthday).value_or(0);
}

QString MyAttentionCellView::identityName(const QString &userType)
{
    return attentionTableText(kAttentionIdentities, userType);
}

QString MyAttentionCellView::gradeName(const QString &grade)
{
    return attentionTableText(kAttentionGrades, grade);
}

QString MyAttentionCellView::subjectName(const QString &subjectId)
{
    return attentionTableText(kAttentionSubjects, subjectId);
}

void MyAttentionCellView::reloadDataWithModel(const MyAttentionModel *model)
{
    if (!model)
        return;
    const qreal H = model->vk_CellHeight;
    const qreal W = ScreenMetrics::W();
    clearViewData();

    // The head is a square inset 8 points top and bottom: a 70-point row gives a 54-point head
    // with a corner radius of 27, which makes a circle.
    const qreal side = H - 2 * Style::headInset;
    m_head->setGeometry(QRectF(Style::headLeft, Style::headInset, side, side).toRect());
    m_head->setCornerRadius(side / 2);
    CommonHelperMedia::net_setImageWithStringUrl(model->vk_HeadUrl, m_head, Style::placeholder);
    const qreal headRight = Style::headLeft + side;

    m_name->setText(model->vk_Name);
    // The width is measured with a cap of 150 points and rounded up, so the last character is not
    // clipped.
    const qreal nameWidth =
        StringFrame::boundingRectWithSizeOne(model->vk_Name, QSizeF(Style::nameMaxWidth, Style::lineHeight),
                                             m_name->font(), Style::nameMaxWidth)
            .width();
    const QRectF name(headRight + Style::gap, Style::top, std::ceil(nameWidth), Style::lineHeight);
    m_name->setGeometry(name.toRect());

    // The row counts as female for sex code 2 or for the female mark itself; anything else,
    // including empty text, shows the male mark and colour.
    const bool female = model->vk_Sex.trimmed().toInt() == 2 || model->vk_Sex == Style::femaleMark;
    const QColor sexColour = female ? Style::female : Style::male;
    m_sex->setText(female ? Style::femaleMark : Style::maleMark);
    m_sex->setBackgroundColor(sexColour);
    const QRectF sex(name.right() + Style::gap, Style::top, Style::markWidth, Style::lineHeight);
    m_sex->setGeometry(sex.toRect());

    // An empty birthday shows "0" without being parsed.
    m_age->setText(QString::number(model->vk_Age.isEmpty() ? 0 : ageWithDateOfBirth(model->vk_Age)));
    m_age->setBackgroundColor(sexColour);
    const QRectF age(sex.right(), Style::top, Style::markWidth, Style::lineHeight);
    m_age->setGeometry(age.toRect());

    // With no level, the badge keeps its frame but shows no text on a transparent background,
    // because the second line is placed from that frame.
    const bool hasLevel = !model->vk_Leval.isEmpty();
    m_level->setText(hasLevel ? QStringLiteral("Lv%1").arg(model->vk_Leval) : QString());
    m_level->setBackgroundColor(hasLevel ? Style::level : QColor(Qt::transparent));
    const QRectF level(age.right() + 5, Style::top, Style::infoWidth, Style::lineHeight);
    m_level->setGeometry(level.toRect());

    // The second line always starts at 12 + 18 = 30 points, whether or not a level is shown.
    const qreal second = level.bottom();
    const QString identity = identityName(model->vk_State);
    m_identity->setText(identity);
    const QRectF identityFrame(headRight + 5, second, Style::infoWidth, Style::lineHeight);
    m_identity->setGeometry(identityFrame.toRect());

    // A student is detected by comparing texts with entry 1 of the identity table; an unknown code
    // gives empty text and does not match.
    const bool student = identity == identityName(QStringLiteral("1"));
    m_grade->setText(gradeName(model->vk_Grade));
    m_grade->setVisible(student);
    const QRectF grade(identityFrame.right(), second, Style::infoWidth, Style::lineHeight);
    m_grade->setGeometry(grade.toRect());

    m_subject->setText(subjectName(model->vk_Subject));
    // When the grade is hidden, the subject moves left into the grade's slot.
    const qreal subjectLeft = student ? grade.right() : identityFrame.right();
    m_subject->setGeometry(QRectF(subjectLeft, second, Style::infoWidth, Style::lineHeight).toRect());

    // toAlignedRect rounds the half-point line outward to whole pixels: with H = 70 it covers y =
    // 69 to 70.
    m_bottomLine->setGeometry(QRectF(0, H - 0.5, W, 0.5).toAlignedRect());
}
