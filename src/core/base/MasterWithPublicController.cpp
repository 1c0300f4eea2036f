/*
 * After the base set-up, paints the page a light grey and lays a page-grey scroll view over it,
 * sized to the screen minus the 64-point bars.
 */
#include "MasterWithPublicController.h"

#include "kit/ui/Palette.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

void MasterWithPublicController::viewDidLoad()
{
    PublicController::viewDidLoad();
    View::setBackgroundColor(view(), Style::background);
    const qreal W = ScreenMetrics::W();
    const qreal H = ScreenMetrics::H();
    m_backScrollerView = new ScrollView(view());
    m_backScrollerView->setGeometry(QRectF(0, 0, W, H - Style::barsHeight).toRect());
    // The content is one point taller than the frame: on a 667-high screen, the frame is 603 and
    // the content 604.
    m_backScrollerView->setContentSize(QSizeF(W, H - Style::barsHeight + 1));
    View::setBackgroundColor(m_backScrollerView, Palette::pageGrey);
    m_backScrollerView->show();
}
