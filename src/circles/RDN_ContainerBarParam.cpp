/*
 * Builds the shared bar settings: it takes the bar and later lists either from storage or from the
 * given titles, saves any repair, and then fixes the colours.
 */
#include "RDN_ContainerBarParam.h"

#include "RDN_ContainerView.h"
#include "kit/ui/Palette.h"

std::shared_ptr<RDN_ContainerBarParam>
RDN_ContainerBarParam::getRDN_ContainerViewParamWithTitles(const QStringList &titles,
                                                           const QStringList &laterTitles)
{
    auto param = std::make_shared<RDN_ContainerBarParam>();
    const std::optional<QStringList> storedBar = RDN_ContainerView::readContainerBarTitlesArr();
    if (!storedBar) {
        param->titlesArr = titles;
        param->laterTitlesArr = laterTitles;
    } else {
        QStringList bar = *storedBar;
        QStringList later = RDN_ContainerView::readContainerBarLaterTitlesArr().value_or(QStringList());
        // Only counts are compared: with 5 given titles and a stored bar of 3 plus a later list of
        // 1, the bar list becomes all 5 titles and the later list is kept.
        if (bar.size() + later.size() != titles.size())
            bar = titles;
        if (later.size() + bar.size() < titles.size() + laterTitles.size()) {
            // Joining turns the check into a substring test, so a title contained in any stored
            // title counts as present.
            const QString barText = bar.join(QString());
            const QString laterText = later.join(QString());
            for (const QString &title : titles + laterTitles) {
                if (!barText.contains(title) && !laterText.contains(title))
                    later.append(title);
            }
            RDN_ContainerView::saveContainerBarTitlesArr(bar, later);
        }
        param->titlesArr = bar;
        param->laterTitlesArr = later;
    }
    param->itemBarNBackgroudColor = Palette::pageGrey;
    param->itemBarSBackgroudColor = Palette::pageGrey;
    param->cursorColor = Palette::buttonPink;
    param->focusFontColor = Palette::accentRed;
    return param;
}
