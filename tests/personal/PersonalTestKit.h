#pragma once

// What the personal centre's tests share: waiting for a web page and clicking in it.

#include "WebPageWaits.h"

namespace PersonalTestKit {

inline bool waitPageLoaded(WebView *view) { return WebPageWaits::waitLoaded(view); }
inline void clickElement(WebView *view, const QString &id) { WebPageWaits::clickElement(view, id); }

} // namespace PersonalTestKit
