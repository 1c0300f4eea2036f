/*
 * Fakes a scale on a widget by putting a Snapshot sibling in its place. setScale keeps the scale
 * as a dynamic property, makes one snapshot per view on the first scale that is not the identity,
 * hides the view and sizes the snapshot about the view's centre. setIdentity deletes the snapshot
 * and shows the view again, and transform() reads the property back.
 */
#include "ViewTransform.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace {

// Dynamic property holding the scale as a QPointF; while it is set, the view counts as scaled.
constexpr const char *kScaleProperty = "tm_scale";

// Draws the view's picture scaled about the view's centre.
class Snapshot : public QWidget
{
public:
    // Made a sibling of the view so it can stack under it; the picture is grabbed once here, so
    // later changes to the view are not shown.
    Snapshot(QWidget *view) : QWidget(view->parentWidget()), m_view(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_picture = view->grab();
    }

    void apply(qreal sx, qreal sy)
    {
        if (!m_view)
            return;
        const QRectF frame = m_view->geometry();
        // Negative scales size like positive ones and do not mirror; for example, a 100x50 frame
        // at 0.5 becomes 50x25 around the same centre.
        const QSizeF size(frame.width() * std::abs(sx), frame.height() * std::abs(sy));
        const QRectF target(frame.center() - QPointF(size.width() / 2, size.height() / 2), size);
        setGeometry(target.toAlignedRect());
        // The target in the snapshot's own coordinates, since toAlignedRect may round the widget's
        // geometry outward.
        m_target = target.translated(-geometry().topLeft());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(m_target, m_picture, QRectF(m_picture.rect()));
    }

private:
    QPointer<QWidget> m_view;
    QPixmap m_picture;
    QRectF m_target;
};

QHash<const QWidget *, QPointer<Snapshot>> &snapshots()
{
    // Keyed by view; the QPointer values go null once a snapshot is deleted.
    static QHash<const QWidget *, QPointer<Snapshot>> table;
    return table;
}

Snapshot *snapshotOf(const QWidget *view)
{
    return snapshots().value(view);
}

} // namespace

namespace ViewTransform {

void setScale(QWidget *view, qreal sx, qreal sy)
{
    if (!view)
        return;
    if (qFuzzyCompare(sx, 1.0) && qFuzzyCompare(sy, 1.0)) {
        setIdentity(view);
        return;
    }
    view->setProperty(kScaleProperty, QPointF(sx, sy));
    Snapshot *snap = snapshotOf(view);
    // A view without a parent gets only the property and no snapshot.
    if (!snap && view->parentWidget()) {
        snap = new Snapshot(view);
        // An entry stays with a null value after setIdentity, so the destroyed connection is made
        // only once per view.
        if (!snapshots().contains(view))
            QObject::connect(view, &QObject::destroyed, [view] { snapshots().remove(view); });
        snapshots().insert(view, snap);
        snap->stackUnder(view);
        snap->show();
        view->hide();
    }
    if (snap)
        snap->apply(sx, sy);
}

void setIdentity(QWidget *view)
{
    if (!view)
        return;
    const bool wasScaled = view->property(kScaleProperty).isValid();
    view->setProperty(kScaleProperty, QVariant());
    if (Snapshot *snap = snapshotOf(view))
        delete snap;
    // The view is shown again only when it was scaled and has a parent.
    if (wasScaled && view->parentWidget())
        view->show();
}

QTransform transform(const QWidget *view)
{
    const QVariant scale = view ? view->property(kScaleProperty) : QVariant();
    if (!scale.isValid())
        return QTransform();
    const QPointF s = scale.toPointF();
    return QTransform::fromScale(s.x(), s.y());
}

bool isIdentity(const QWidget *view)
{
    return transform(view).isIdentity();
}

QWidget *snapshot(const QWidget *view)
{
    return view ? snapshotOf(view) : nullptr;
}

} // namespace ViewTransform
