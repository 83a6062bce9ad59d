// Picture export (BMP, JPEG, PNG) and the vireo-render tool that writes them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <unistd.h>
#include <vector>

#include "store/capture_record.h"
#include "view/qt/picture_export.h"
#include "view/qt/view_renderer.h"

using namespace vireo;

namespace {

// Four lanes are placed at the designed pitch (tops 20, 100, 180, 260); lane 0 gets the three
// levels 9000, 4500 and 560 µs, copied to its averaged record, and the measure mode is drawn with
// marker A at 5000 µs. The array is static, and every field set here is set again on each call, so
// each call gives RenderView the same input.
QImage Picture() {
    static std::array<Channel, kLaneCount> lanes{};
    for (int i = 0; i < kLaneCount; ++i) lanes[std::size_t(i)].laneTop = 20 + 80 * i;
    lanes[0].capture.count = 3;
    lanes[0].capture.levels[0] = 9000;
    lanes[0].capture.levels[1] = 4500;
    lanes[0].capture.levels[2] = 560;
    lanes[0].averaged = lanes[0].capture;
    ViewInput in;
    in.lanes = lanes;
    in.measure = true;
    in.markerA = 5000;
    return RenderView(in);
}

// VIREO_BIN_DIR points at the built tools; the tests that use this path skip themselves when no
// file is found there.
QString Bin(const char* tool) { return qEnvironmentVariable("VIREO_BIN_DIR") + "/" + tool; }

}  // namespace

// Each private slot runs as one test case under QTEST_MAIN; the moc include at the end of the file
// is needed because Q_OBJECT is declared in a .cpp file.
class PictureExportTest : public QObject {
    Q_OBJECT

private slots:
    // Extensions are matched without regard to case, and both .jpg and .jpeg give Jpeg; an unknown
    // extension, or a bare "bmp" with no dot, gives no format.
    void formatByExtension() {
        QCOMPARE(PictureFormatOf("a.bmp"), std::optional(PictureFormat::Bmp));
        QCOMPARE(PictureFormatOf("A.BMP"), std::optional(PictureFormat::Bmp));
        QCOMPARE(PictureFormatOf("x/y.jpg"), std::optional(PictureFormat::Jpeg));
        QCOMPARE(PictureFormatOf("y.JPEG"), std::optional(PictureFormat::Jpeg));
        QCOMPARE(PictureFormatOf("y.png"), std::optional(PictureFormat::Png));
        QVERIFY(!PictureFormatOf("y.gif"));
        QVERIFY(!PictureFormatOf("bmp"));
        // What the save commands write to: the typed name with the format's extension when it
        // has none of its own (a JPEG once landed without one, and the open filter hid it).
        struct Case {
            // The name as typed, the format chosen for saving, and the path that must come out.
            const char* typed;
            PictureFormat format;
            const char* saved;
        } cases[] = {
            {"/d/view", PictureFormat::Jpeg, "/d/view.jpg"},
            {"/d/view.JPEG", PictureFormat::Jpeg, "/d/view.JPEG"},
            {"/d/view.jpg", PictureFormat::Jpeg, "/d/view.jpg"},
            {"/d/view.bmp", PictureFormat::Jpeg, "/d/view.bmp.jpg"},
            {"/d/v.1", PictureFormat::Png, "/d/v.1.png"},
            {"/d/v.Png", PictureFormat::Png, "/d/v.Png"},
            {"/d/lane", PictureFormat::Bmp, "/d/lane.bmp"},
        };
        // A name keeps its own extension only when that extension belongs to the chosen format
        // (view.JPEG stays as typed); otherwise the format's extension is appended, even after
        // another picture extension (view.bmp as JPEG gives view.bmp.jpg) or a numeric suffix (v.1
        // gives v.1.png).
        for (const Case& c : cases) QCOMPARE(PathWithPictureExtension(c.typed, c.format), std::string(c.saved));
    }

    // BMP is lossless, so the file read back must match the rendered picture pixel for pixel; the
    // upper-case .BMP name must still produce a file that the reader detects as bmp.
    void bmpKeepsEveryPixel() {
        QTemporaryDir dir;
        const QImage img = Picture();
        const std::string path = (dir.path() + "/view.BMP").toStdString();
        std::string message;
        // The listener is called only to report a failure, so after a successful write the message
        // must still be empty.
        QVERIFY(ExportBmp(img, path, [&](std::string_view m) { message = m; }));
        QVERIFY(message.empty());
        QImageReader reader(QString::fromStdString(path));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        // The decoded picture is converted to 32-bit RGB before it is compared with the rendered
        // one.
        const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(back, img);
    }

    void jpegWithoutExtensionIsWrittenAsNamed() {
        QTemporaryDir dir;
        const QImage img = Picture();
        const std::string path = (dir.path() + "/view").toStdString();
        // ExportJpeg writes to exactly the path it is given; adding an extension is left to
        // PathWithPictureExtension. A null listener is accepted here because nothing is reported
        // on success.
        QVERIFY(ExportJpeg(img, path, nullptr));
        QVERIFY(QFileInfo::exists(dir.path() + "/view"));
        QVERIFY(!QFileInfo::exists(dir.path() + "/view.jpg"));
        QImageReader reader(QString::fromStdString(path));
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage back = reader.read();
        // 751 x 335 is the designed view size; the render tool tests below expect the same size.
        QCOMPARE(back.size(), QSize(751, 335));
        // Lossy, but the picture is recognisably the same: the ruler line of lane 0 is dark.
        QVERIFY(qRed(back.pixel(300, 62)) < 200 && qGreen(back.pixel(300, 62)) < 80);
    }

    // Three different failures: a missing directory, a path that is itself a directory, and an
    // empty path. Each must return false and report exactly one message with the same fixed text.
    void failureReportsTheMessageAndKeepsThePicture() {
        QTemporaryDir dir;
        const QImage img = Picture();
        // A copy taken before the exports, so the test can show that a failed export leaves the
        // source picture's pixels unchanged.
        const QImage before = img;
        std::vector<std::string> messages;
        auto listener = [&](std::string_view m) { messages.emplace_back(m); };
        QVERIFY(!ExportBmp(img, (dir.path() + "/no/such/dir/v.bmp").toStdString(), listener));
        QVERIFY(!ExportJpeg(img, (dir.path()).toStdString(), listener));  // a directory
        QVERIFY(!ExportBmp(img, "", listener));
        QCOMPARE(messages.size(), std::size_t(3));
        for (const std::string& m : messages) QCOMPARE(m, std::string("存盘失败."));
        QCOMPARE(img, before);
        std::string error;
        // SavePicture reports through an optional error string rather than a listener; a null
        // QImage must fail and fill that string.
        QVERIFY(!SavePicture(QImage(), (dir.path() + "/x.png").toStdString(), PictureFormat::Png, &error));
        QVERIFY(!error.empty());
    }

    void replacingAFileKeepsTheOldOneUntilTheNewIsComplete() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/v.png";
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The existing file holds only the bytes "old", so reading it back at 751 x 335 shows that
        // the PNG replaced it completely.
        QVERIFY(SavePicture(Picture(), path.toStdString(), PictureFormat::Png));
        QCOMPARE(QImage(path).size(), QSize(751, 335));
        // A read-only file is not replaced behind the user's back.
        if (geteuid() != 0) {
            // This runs only for a non-root user, because root can write a file whatever its
            // permission bits say.
            QFile::setPermissions(path, QFile::ReadOwner);
            QVERIFY(!SavePicture(Picture(), path.toStdString(), PictureFormat::Bmp));
            // The format is read from the file's contents, so "png" shows that the failed BMP save
            // left the earlier file whole.
            QCOMPARE(QImageReader(path).format(), QByteArray("png"));
        }
    }

    void renderToolWritesPictures() {
        const QString tool = Bin("vireo-render");
        if (!QFileInfo::exists(tool)) QSKIP("vireo-render is not built");
        QTemporaryDir dir;
        const QString text = dir.path() + "/caps.txt";
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The text mixes '#' comments, spaces, commas, a blank line and a trailing comment; the
        // tool must accept all of them.
        f.write("# two captures\n9000 4500 560 560, 560 1690 560\n\n889,889,1778  # rc\n");
        f.close();
        // A capture file: header, then the record.
        CaptureRecord rec;
        rec.count = 3;
        rec.levels[0] = 9000;
        // Bit 31 is set on this level to exercise the reading path noted beside it.
        rec.levels[1] = int32_t(0x80000000u | 4500u);  // bit 31 is cleared when read
        rec.levels[2] = 560;
        const auto bytes = RecordBytes(rec);
        QFile wir(dir.path() + "/a.wir");
        QVERIFY(wir.open(QIODevice::WriteOnly));
        // A fixed five-byte header goes ahead of the serialised record.
        wir.write("\x57\x00\x04\x00\x00", 5);
        wir.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        wir.close();
        // One run per output format, with every option given together; each run must exit with 0
        // and write a picture of the designed size.
        for (const char* ext : {"png", "bmp", "jpg"}) {
            const QString out = dir.path() + "/out." + ext;
            QProcess p;
            p.start(tool, {dir.path() + "/a.wir", "--text", text, "-o", out, "--zoom", "3", "--scroll", "10",
                           "--measure", "--marker-a", "1000", "--marker-b", "3000", "--invert", "--average", "100"});
            // The tool gets up to 30 s; a run that hangs fails the test instead of blocking it.
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(QImage(out).size(), QSize(751, 335));
        }
    }

    // --size draws the picture an enlarged window shows; the designed size is the default.
    void renderToolDrawsTheSizeAsked() {
        const QString tool = Bin("vireo-render");
        if (!QFileInfo::exists(tool)) QSKIP("vireo-render is not built");
        QTemporaryDir dir;
        const QString text = dir.path() + "/caps.txt";
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("9000 4500 560 560 560 1690 560\n889 889 1778\n");
        f.close();
        auto render = [&](const QString& out, const QStringList& more) {
            QProcess p;
            p.start(tool, QStringList{"--text", text, "-o", out, "--measure", "--marker-a", "1000"} + more);
            return p.waitForFinished(30000) && p.exitCode() == 0;
        };
        QVERIFY(render(dir.path() + "/default.png", {}));
        // The designed size is given explicitly, so it can be compared with the default run; the
        // large size adds 564 rows, or 141 rows per lane.
        QVERIFY(render(dir.path() + "/designed.png", {"--size", "751x335"}));
        QVERIFY(render(dir.path() + "/large.png", {"--size", "1202x899"}));
        QCOMPARE(QImage(dir.path() + "/designed.png"), QImage(dir.path() + "/default.png"));
        const QImage large(dir.path() + "/large.png");
        QCOMPARE(large.size(), QSize(1202, 899));
        // Lanes are 80 + (899 - 335) / 4 = 221 rows apart: the second lane's status line (its
        // ink, the grid behind it differs) is drawn 221 rows below the first's, not 80.
        const QImage designed(dir.path() + "/designed.png");
        const ViewColours colours;
        // These are the default ViewColours, so the comparison assumes the tool draws with the
        // defaults.
        const QRgb bg = qRgb(RedOf(colours.background), GreenOf(colours.background), BlueOf(colours.background));
        const QRgb grid = qRgb(RedOf(colours.grid), GreenOf(colours.grid), BlueOf(colours.grid));
        // Background and grid pixels become 0; only what is drawn over them takes part in the
        // comparison.
        auto ink = [&](const QImage& img, int x, int y) {
            const QRgb c = img.pixel(x, y);
            return c == bg || c == grid ? QRgb(0) : c;
        };
        int inked = 0;
        // The band compared is 16 rows starting 4 rows below each lane's top offset, across the
        // first 400 columns.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 400; ++x) {
                QCOMPARE(ink(large, x, 4 + y + 221), ink(designed, x, 4 + y + 80));
                inked += ink(designed, x, 4 + y + 80) != 0;
            }
        // At least 100 inked pixels must be found, so the check cannot pass just because both
        // regions are empty.
        QVERIFY(inked > 100);
    }

    // "@BAD", "@FIVE" and "x.png" are placeholders; the test function replaces them with files in
    // its temporary directory.
    void renderToolRejectsBadInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no output") << QStringList{};
        QTest::newRow("unknown extension") << QStringList{"-o", "x.gif"};
        QTest::newRow("zoom out of range") << QStringList{"-o", "x.png", "--zoom", "12"};
        QTest::newRow("zoom not a number") << QStringList{"-o", "x.png", "--zoom", "5x"};
        QTest::newRow("negative scroll") << QStringList{"-o", "x.png", "--scroll", "-1"};
        QTest::newRow("missing value") << QStringList{"-o", "x.png", "--marker-a"};
        QTest::newRow("unknown option") << QStringList{"-o", "x.png", "--colour"};
        QTest::newRow("bad tolerance") << QStringList{"-o", "x.png", "--average", "0"};
        QTest::newRow("missing file") << QStringList{"-o", "x.png", "/no/such.wir"};
        QTest::newRow("missing text") << QStringList{"-o", "x.png", "--text", "/no/such.txt"};
        QTest::newRow("bad level") << QStringList{"-o", "x.png", "--text", "@BAD"};
        QTest::newRow("five captures") << QStringList{"-o", "x.png", "--text", "@FIVE"};
        QTest::newRow("unwritable output") << QStringList{"-o", "/no/such/dir/x.png"};
        QTest::newRow("size without x") << QStringList{"-o", "x.png", "--size", "800"};
        QTest::newRow("size of zero") << QStringList{"-o", "x.png", "--size", "0x400"};
        QTest::newRow("size too large") << QStringList{"-o", "x.png", "--size", "800x100000"};
    }
    void renderToolRejectsBadInput() {
        QFETCH(QStringList, args);
        const QString tool = Bin("vireo-render");
        if (!QFileInfo::exists(tool)) QSKIP("vireo-render is not built");
        QTemporaryDir dir;
        auto textFile = [&](const char* name, const char* content) {
            QFile f(dir.path() + "/" + name);
            (void)f.open(QIODevice::WriteOnly);
            f.write(content);
            return f.fileName();
        };
        for (QString& a : args) {
            // The bad file has a negative level; the five-line file has one capture more than the
            // four lanes can hold.
            if (a == "@BAD") a = textFile("bad.txt", "9000 4500 -560\n");
            if (a == "@FIVE") a = textFile("five.txt", "1 2\n3 4\n5 6\n7 8\n9 10\n");
            if (a == "x.png") a = dir.path() + "/x.png";
        }
        QProcess p;
        p.start(tool, args);
        QVERIFY(p.waitForFinished(30000));
        // Every rejection must exit with 2, write something to stderr, and create no output file.
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!p.readAllStandardError().isEmpty());
        QVERIFY(!QFileInfo::exists(dir.path() + "/x.png"));
    }
};

// QTEST_MAIN supplies main(), which runs every private slot of the test object.
QTEST_MAIN(PictureExportTest)
#include "picture_export_test.moc"
