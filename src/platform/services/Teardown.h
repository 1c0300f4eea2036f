#pragma once

class QObject;

// Whether an object is being taken down. Qt deletes an object's children from inside its
// destructor (~QWidget does it itself, after emitting destroyed; ~QObject after clearing its
// guards), and while it does, the children() list keeps a null where each child already deleted,
// and the one being deleted, stood: a list holding a null belongs to an object whose destructor
// is running. An object with such an object in its parent chain is being destroyed, or is about
// to be, though its QPointers are still set. Work meant for such an object (a notice, an
// animation) would land on a half-destroyed object or on freed memory a moment later.
namespace Teardown {

bool isUnderway(const QObject *object);

} // namespace Teardown
