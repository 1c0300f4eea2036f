/*
 * Builds the label step as a white page with a PostStepBar over a label panel. The panel comes
 * from the optional factory in ComposerParts::shared().labelPanel, so it may be missing. The bar's
 * back button only hides the step. Its right button runs publish, which needs at least one chosen
 * label and a delegate.
 */
#include "NextPostView.h"

#include "PostStepBar.h"

#include "core/common/CommonHelper.h"
#include "kit/ui/Palette.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"

NextPostView::NextPostView(const QRect &frame, bool isWenDa, QWidget *parent)
    : QWidget(parent), m_isWenDa(isWenDa)
{
    setGeometry(frame);
    auto *page = new BoxView(Qt::white, this);
    page->setGeometry(rect());

    // The taller bar of the 736-point phone.
    const bool tall = qFuzzyCompare(ScreenMetrics::H(), 736.0);
    PostStepBar::Look look;
    look.height = tall ? 86 : 64;
    look.glyphSize = 22;
    look.accent = Palette::salmon;
    look.backFrame = QRect(10, 20, 26, tall ? 66 : 44);
    m_bar = new PostStepBar(QStringLiteral("添加标签"), look, this);
    connect(m_bar->leftButton(), &Button::clicked, this, [this] { hide(); });
    connect(m_bar->rightButton(), &Button::clicked, this, [this] { publish(); });

    if (const auto &maker = ComposerParts::shared().labelPanel) {
        // The panel is made at y = 64 and then moved to y = the bar's height, which is 86 on the
        // tall screen, keeping the height of frame minus 64.
        m_panel.reset(maker(QRect(0, 64, frame.width(), frame.height() - 64), isWenDa, this));
        if (m_panel && m_panel->view())
            m_panel->view()->setGeometry(0, int(look.height), frame.width(), frame.height() - 64);
    }
}

NextPostView::~NextPostView() = default;

void NextPostView::publish()
{
    // With no panel or no selection, only a one-second alert shows.
    if (!m_panel || m_panel->selectCount() < 1) {
        CommonHelper::showAlertWithMsg(QStringLiteral("请选择标签"), 1.0);
        return;
    }
    const QVariantMap labels = m_panel->selectLableList();
    // Without a delegate nothing else happens: the choice stays and the step stays on screen.
    if (NextPostViewDelegate *delegate = m_delegate.get()) {
        delegate->ClickPublishButton(labels);
        m_panel->clearData();
        hide();
    }
}
