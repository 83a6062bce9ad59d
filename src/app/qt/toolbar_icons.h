// The tool bar's pictures: small SVG drawings of our own (resources/toolbar) in one style, one
// per button, compiled in as resources and drawn by Qt SVG at exactly the size and scale the
// button asks for, so they stay sharp at 100 % and 200 %.
#pragma once

#include <span>

#include <QIcon>

class QToolButton;
class QWidget;

namespace vireo {

// A button's picture: the button's control name and the drawing's name ("open" for
// resources/toolbar/open.svg). The sampler switch has one drawing for each position.
struct ToolbarIconName {
    const char* button;
    const char* drawing;
};
std::span<const ToolbarIconName> ToolbarIconNames();

// The drawing as an icon; null when it is not among the resources or cannot be read.
QIcon ToolbarIcon(const char* drawing);

// A tool-bar button showing the drawing at x, in the tool bar's one size and style; the text is
// what accessibility tools read (the language file may translate it).
QToolButton* ToolbarButton(QWidget* parent, const char* name, const QString& text, int x, const char* drawing);

}  // namespace vireo
