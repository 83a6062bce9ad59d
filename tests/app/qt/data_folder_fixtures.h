// Files the window tests put in a data folder before the window starts: list files of
// generated capture records, and any other file written whole.
#pragma once

#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include "store/capture_record.h"

namespace vireo::test {

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// `count` short pulse-distance records back to back, as a list file holds them; with `named`
// they are called "k0", "k1", ...
inline QByteArray Records(int count, bool named = false) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        CaptureRecord rec = NewCapture(std::vector<int32_t>{9000, 4500, 560, 560 + i % 7, 560});
        if (named) rec.SetNameBytes("k" + std::to_string(i));
        const auto b = RecordBytes(rec);
        bytes.append(reinterpret_cast<const char*>(b.data()), int(b.size()));
    }
    return bytes;
}

}  // namespace vireo::test
