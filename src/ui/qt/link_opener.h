// Opening a web address, a mail link or a document with the desktop's default handler
// (QDesktopServices), never through a shell. Tests install a handler that records the target.
#pragma once

#include <functional>

#include <QUrl>

namespace vireo {

using LinkHandler = std::function<void(const QUrl& url)>;

// Replaces the handler (an empty one restores the desktop's); returns the old one.
LinkHandler SetLinkHandler(LinkHandler handler);

// Opens the target; a target that cannot be opened produces no message of ours.
void OpenLink(const QUrl& url);

}  // namespace vireo
