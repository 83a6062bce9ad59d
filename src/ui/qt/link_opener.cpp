/*
 * Sends each link to the handler set by SetLinkHandler, which lives in one function-local static,
 * or to QDesktopServices when that handler is empty.
 */
#include "ui/qt/link_opener.h"

#include <utility>

#include <QDesktopServices>

namespace vireo {

namespace {
LinkHandler& Handler() {
    static LinkHandler handler;
    return handler;
}
}  // namespace

LinkHandler SetLinkHandler(LinkHandler handler) { return std::exchange(Handler(), std::move(handler)); }

void OpenLink(const QUrl& url) {
    if (Handler()) {
        Handler()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

}  // namespace vireo
