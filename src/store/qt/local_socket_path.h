// Where the local sockets of the capture message ("Vireo") and the result notice ("Pipit")
// live, so that the program, its tools and companion programs meet at the same path: a plain
// name is placed in $XDG_RUNTIME_DIR (private to the user), or, without one, in a private
// directory "vireo-<uid>" under the temporary directory. A name holding a '/' is used as is.
#pragma once

#include <QString>

namespace vireo {

inline constexpr const char* kCaptureServerName = "Vireo";
inline constexpr const char* kNoticeServerName = "Pipit";

QString LocalSocketPath(const QString& name);

}  // namespace vireo
