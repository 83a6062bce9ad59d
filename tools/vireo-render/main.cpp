// vireo-render [FILE.wir ...] [--text FILE] -o OUT [options]
//
// Renders the waveform view for up to four captures and writes it as BMP, JPEG or PNG (chosen
// by the extension of OUT). The captures fill lanes 0..3: the .wir files in the order given,
// then the lines of the text file (level durations in microseconds separated by blanks or
// commas; '#' starts a comment; empty lines are skipped). Each lane is averaged and decoded as
// a placed capture is, and drawn with the default colours and settings, at the view's designed
// size or at the size an enlarged window shows (--size).
//
// Exit status: 0 on success, 2 on a bad option, an unreadable input or an unwritable output.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include "decode/averaging.h"
#include "decode/decode_driver.h"
#include "store/capture_file.h"
#include "store/capture_record.h"
#include "store/channel.h"
#include "store/number_text.h"
#include "ui/ui_text.h"
#include "view/qt/picture_export.h"
#include "view/qt/view_renderer.h"
#include "view/time_axis.h"
#include "vireo_version.h"

namespace {

using namespace vireo;

constexpr int kExitBad = 2;

const char* const kUsage =
    "usage: vireo-render [FILE.wir ...] [--text FILE] -o OUT [options]\n"
    "  OUT ends in .bmp, .jpg, .jpeg or .png\n"
    "  --size WxH       picture size in pixels, as the view shows in an enlarged window\n"
    "                   (default 751x335; the lanes share the extra height)\n"
    "  --zoom I         zoom step 0..11 (0 = 5000%, 5 = 100%, 11 = 0.5%; default 5)\n"
    "  --scroll P       scroll position in pixels of the zoom (default 0)\n"
    "  --measure        measurement mode: draw the markers A and B\n"
    "  --marker-a T     marker A in microseconds (default -5)\n"
    "  --marker-b T     marker B in microseconds (default -5)\n"
    "  --invert         draw the waveform inverted\n"
    "  --no-analysis    no bit labels\n"
    "  --average TOL    smooth every lane with this tolerance in microseconds\n"
    "  --version        print the version and exit\n"
    "  -h, --help       print this text and exit\n";

struct Fail {
    std::string message;
};

[[noreturn]] void Bad(const std::string& message) { throw Fail{message}; }

int64_t ParseInteger(const std::string& text, const std::string& what, int64_t lo, int64_t hi) {
    NumberSyntax syntax;
    syntax.blanks = " \t\n\v\f\r";
    const std::optional<int64_t> v = ParseInt64(text, syntax);
    if (!v || *v < lo || *v > hi)
        Bad(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" +
            text + "\"");
    return *v;
}

// A capture file: the store's reading (header skipped, a short file fills what it covers,
// count bounded, bit 31 of the levels cleared). A file too short to hold even the level count
// is not a capture file.
CaptureRecord ReadWir(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Bad("cannot open " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> bytes(kCaptureFileSize);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (in.bad()) Bad("cannot read " + path);
    bytes.resize(std::size_t(in.gcount()));
    constexpr std::size_t kCountEnd = kCaptureFileHeaderSize + 316;
    if (bytes.size() < kCountEnd)
        Bad(path + " is not a capture file (" + std::to_string(bytes.size()) + " bytes, at least " +
            std::to_string(kCountEnd) + " expected)");
    return CaptureFromFileBytes(bytes);
}

std::vector<CaptureRecord> ReadTextCaptures(const std::string& path) {
    std::ifstream in(path);
    if (!in) Bad("cannot open " + path + ": " + std::strerror(errno));
    std::vector<CaptureRecord> out;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        for (char& c : line)
            if (c == ',' || c == '\t' || c == '\r') c = ' ';
        std::istringstream words(line);
        std::vector<int32_t> levels;
        std::string word;
        while (words >> word) {
            const std::string where = path + ":" + std::to_string(lineNo);
            levels.push_back(int32_t(ParseInteger(word, where + ": a level", 0, std::numeric_limits<int32_t>::max())));
        }
        if (levels.empty()) continue;
        if (levels.size() > kMaxLevels)
            std::cerr << "vireo-render: " << path << ":" << lineNo << ": " << levels.size()
                      << " levels, keeping the first " << kMaxLevels << "\n";
        out.push_back(NewCapture(levels));
    }
    if (in.bad()) Bad("cannot read " + path);
    return out;
}

struct Options {
    std::vector<std::string> wirFiles;
    std::optional<std::string> textFile;
    std::string output;
    int zoom = kDefaultZoom;
    int32_t scroll = 0;
    bool measure = false;
    int32_t markerA = kMarkerStart;
    int32_t markerB = kMarkerStart;
    bool invert = false;
    bool analysis = true;
    std::optional<int32_t> average;
    int32_t width = kViewWidth;
    int32_t height = kViewHeight;
};

// Larger than any screen, small enough that a picture stays well under a gigabyte.
constexpr int64_t kMaxSide = 16384;

// "WxH" (also "W*H" or "WXH"), each side 1..kMaxSide.
void ParseSize(const std::string& text, Options& o) {
    const std::size_t cut = text.find_first_of("xX*");
    if (cut == std::string::npos) Bad("--size must be WIDTHxHEIGHT, not \"" + text + "\"");
    o.width = int32_t(ParseInteger(text.substr(0, cut), "the width of --size", 1, kMaxSide));
    o.height = int32_t(ParseInteger(text.substr(cut + 1), "the height of --size", 1, kMaxSide));
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    bool haveOutput = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) Bad(std::string(name) + " needs a value");
            return argv[++i];
        };
        constexpr int64_t kI32Min = std::numeric_limits<int32_t>::min();
        constexpr int64_t kI32Max = std::numeric_limits<int32_t>::max();
        if (arg == "-o") {
            o.output = value("-o");
            haveOutput = true;
        } else if (arg == "--text") {
            if (o.textFile) Bad("--text given twice");
            o.textFile = value("--text");
        } else if (arg == "--size") {
            ParseSize(value("--size"), o);
        } else if (arg == "--zoom") {
            o.zoom = int(ParseInteger(value("--zoom"), "--zoom", 0, kZoomSteps - 1));
        } else if (arg == "--scroll") {
            o.scroll = int32_t(ParseInteger(value("--scroll"), "--scroll", 0, kI32Max));
        } else if (arg == "--measure") {
            o.measure = true;
        } else if (arg == "--marker-a") {
            o.markerA = int32_t(ParseInteger(value("--marker-a"), "--marker-a", kI32Min, kI32Max));
        } else if (arg == "--marker-b") {
            o.markerB = int32_t(ParseInteger(value("--marker-b"), "--marker-b", kI32Min, kI32Max));
        } else if (arg == "--invert") {
            o.invert = true;
        } else if (arg == "--no-analysis") {
            o.analysis = false;
        } else if (arg == "--average") {
            o.average = int32_t(ParseInteger(value("--average"), "--average", 1, kI32Max));
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--version") {
            std::cout << "vireo-render " << VIREO_VERSION << '\n';
            std::exit(0);
        } else if (arg.size() > 1 && arg[0] == '-') {
            Bad("unknown option " + arg);
        } else {
            o.wirFiles.push_back(arg);
        }
    }
    if (!haveOutput || o.output.empty()) Bad("no output file (-o OUT)");
    if (!PictureFormatOf(o.output)) Bad("the output must end in .bmp, .jpg, .jpeg or .png: " + o.output);
    return o;
}

// Averaging and decoding of one lane, as a placed capture gets them.
// The decode settings are the defaults: automatic standard search over every row.
void AverageAndDecode(Channel& lane, const Options& o, DecodeState& state, DecodeWorkspace& ws,
                      const UiTextStore& texts) {
    std::string tolerance = std::to_string(o.average.value_or(kDefaultAverageTolerance));
    lane.showAverage = o.average.has_value();
    AverageChannel(lane, tolerance, nullptr);
    DecodeChannel(state, ws, lane, texts.Error(), nullptr);
}

// Qt's note about a missing runtime directory says nothing about the picture; everything else
// Qt reports is passed on.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (message.startsWith(QLatin1String("QStandardPaths:"))) return;
    std::cerr << "vireo-render: " << message.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<Channel> lanes(kLaneCount);
    try {
        o = ParseOptions(argc, argv);
        std::vector<std::pair<CaptureRecord, SourceMode>> captures;
        for (const std::string& f : o.wirFiles) captures.emplace_back(ReadWir(f), SourceMode::File);
        if (o.textFile)
            for (CaptureRecord& r : ReadTextCaptures(*o.textFile)) captures.emplace_back(r, SourceMode::Sampler);
        if (captures.size() > std::size_t(kLaneCount))
            Bad("at most " + std::to_string(kLaneCount) + " captures fit the view, got " +
                std::to_string(captures.size()));
        for (int i = 0; i < kLaneCount; ++i) {
            lanes[std::size_t(i)].laneTop = 20 + kLaneHeight * i;
            lanes[std::size_t(i)].mode = SourceMode::Sampler;
        }
        // Qt needs an application object for fonts; without a display, draw offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QuietMessages);
        int qargc = 1;
        char* qargv[] = {argv[0], nullptr};
        QGuiApplication app(qargc, qargv);
        UiTextStore texts;
        DecodeState decodeState;
        DecodeWorkspace decodeWorkspace;
        for (std::size_t i = 0; i < captures.size(); ++i) {
            lanes[i].mode = captures[i].second;
            lanes[i].capture = captures[i].first;
            AverageAndDecode(lanes[i], o, decodeState, decodeWorkspace, texts);
        }
        ViewInput in;
        in.lanes = lanes;
        in.scale = kZoomScale[std::size_t(o.zoom)];
        in.width = o.width;
        in.height = o.height;
        in.position = UpdateScrollRange(lanes, int64_t(o.scroll) * in.scale, in.scale, o.width).position;
        in.markerA = o.markerA;
        in.markerB = o.markerB;
        in.measure = o.measure;
        in.invert = o.invert;
        in.codeAnalysis = o.analysis;
        in.texts = &texts;
        const QImage image = RenderView(in);
        std::string error;
        if (!SavePicture(image, o.output, *PictureFormatOf(o.output), &error)) Bad(error);
    } catch (const Fail& f) {
        std::cerr << "vireo-render: " << f.message << "\n";
        if (argc <= 1)
            std::cerr << kUsage;
        else
            std::cerr << "(vireo-render --help lists the options)\n";
        return kExitBad;
    }
    return 0;
}
