#include "store/qt/local_socket_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

namespace vireo {

namespace {

// A directory only this user can enter; another user could otherwise create our socket
// names first in a shared temporary directory.
bool IsPrivateDirectory(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

QString RuntimeDirectory() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (xdg.startsWith('/') && QFileInfo(QString::fromLocal8Bit(xdg)).isDir()) return QString::fromLocal8Bit(xdg);
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("vireo-%1").arg(::getuid()));
    const QByteArray ownBytes = QFile::encodeName(own);
    ::mkdir(ownBytes.constData(), 0700);
    if (IsPrivateDirectory(ownBytes)) return own;
    return QDir::tempPath();
}

}  // namespace

QString LocalSocketPath(const QString& name) {
    if (name.contains(QLatin1Char('/'))) return name;
    return QDir(RuntimeDirectory()).filePath(name);
}

}  // namespace vireo
