// JPEG reader (libjpeg-turbo through the libjpeg interface).
//
// Colour: YCbCr and RGB files are decoded straight into the picture's rows;
// greyscale is repeated into the three channels; CMYK and YCCK files are
// converted with R = (255 - C)(255 - K) / 255 and so on, where files with an
// Adobe marker store inverted values (as Photoshop writes them).
//
// Orientation: a camera's EXIF orientation (the first EXIF block's tag
// 0x0112, values 2 to 8) is applied while the rows are decoded, each row
// written to its turned place, so the picture shows as cameras and viewers
// show it and no second copy of it is held.
//
// Damage: data that ends early or holds corrupt entropy-coded segments is
// decoded the way libjpeg recovers (missing blocks come out flat grey) and
// the result carries a warning; an error that stops libjpeg refuses the file.
//
// libjpeg reads the file through the picture input: the markers it does not
// need (other APPn blocks, comments) are skipped by their lengths, not read.
#include "platform/picture/PictureInternal.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace vopa::picture {
namespace {

// A damaged progressive file can hold any number of scans, each a pass over
// the whole picture; real files have a dozen or so.
constexpr int kMaxScans = 1000;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    char firstWarning[JMSG_LENGTH_MAX] = {};
    long warnings = 0;
};

void OnError(j_common_ptr cinfo)
{
    auto* e = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0) return;  // trace messages
    auto* e = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (e->warnings++ == 0) (*cinfo->err->format_message)(cinfo, e->firstWarning);
}

void OnProgress(j_common_ptr cinfo)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        auto* e = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxScans);
        std::longjmp(e->jump, 1);
    }
}

// Rows decoded at a time before a turned picture places them.
constexpr int kStripRows = 16;

// Everything the decoding touches lives here, outside the frame that calls
// setjmp, so nothing of it is lost when libjpeg jumps back.
struct Job {
    ErrorManager err;
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    jpeg_source_mgr source;
    PictureInput* in = nullptr;
    bool created = false;
    bool exifSeen = false;
    int orientation = 0;  // 1..8 once the EXIF block gave it
    int rows = -1;        // the rows libjpeg decodes
    QImage image;
    QString refusal;
    PictureResult admission;  // the claimed size; a refusal before allocating
    std::vector<QRgb> strip;  // decoded rows waiting for their turned places
    int rowsDone = 0;
};

Job& JobOf(j_decompress_ptr cinfo) { return *static_cast<Job*>(cinfo->client_data); }

// The source manager over the picture input. At the end of the file it
// gives libjpeg a fake end-of-image marker with a warning, as libjpeg's own
// memory source does, so a cut file is read as far as it goes.
void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo)
{
    static const JOCTET kFakeEnd[2] = {0xFF, JPEG_EOI};
    std::size_t got = 0;
    const std::uint8_t* p = JobOf(cinfo).in->Take(std::size_t(-1), &got);
    if (got == 0) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        p = kFakeEnd;
        got = 2;
    }
    cinfo->src->next_input_byte = p;
    cinfo->src->bytes_in_buffer = got;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count)
{
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    std::int64_t n = count;
    if (n > std::int64_t(src->bytes_in_buffer)) {
        // Past what is at hand: the file skips what it holds.
        n -= std::int64_t(src->bytes_in_buffer);
        src->bytes_in_buffer = 0;
        PictureInput& in = *JobOf(cinfo).in;
        const std::int64_t there = std::min(n, in.Left());
        in.Skip(there);
        n -= there;
        while (n > std::int64_t(src->bytes_in_buffer)) {
            n -= std::int64_t(src->bytes_in_buffer);
            FillInput(cinfo);
        }
    }
    src->next_input_byte += n;
    src->bytes_in_buffer -= std::size_t(n);
}

int NextByte(j_decompress_ptr cinfo)
{
    jpeg_source_mgr* src = cinfo->src;
    if (src->bytes_in_buffer == 0) FillInput(cinfo);
    --src->bytes_in_buffer;
    return *src->next_input_byte++;
}

// The orientation in an EXIF block (after its "Exif\0\0"): the TIFF
// header, then the first IFD's entry for tag 0x0112 (a SHORT). 0 when there
// is none or it is not 1..8.
int ExifOrientation(const std::vector<std::uint8_t>& d)
{
    const std::size_t n = d.size();
    if (n < 8) return 0;
    const bool little = d[0] == 'I' && d[1] == 'I';
    if (!little && !(d[0] == 'M' && d[1] == 'M')) return 0;
    auto u16 = [&](std::size_t at) {
        return little ? unsigned(d[at] | (d[at + 1] << 8)) : unsigned((d[at] << 8) | d[at + 1]);
    };
    auto u32 = [&](std::size_t at) { return little ? u16(at) | (u16(at + 2) << 16) : (u16(at) << 16) | u16(at + 2); };
    if (u16(2) != 42) return 0;
    const std::size_t ifd = u32(4);
    if (ifd > n - 2) return 0;
    const unsigned entries = u16(ifd);
    for (unsigned i = 0; i < entries; ++i) {
        const std::size_t e = ifd + 2 + 12 * std::size_t(i);
        if (e + 12 > n) break;
        if (u16(e) != 0x0112) continue;
        const unsigned value = u16(e + 2) == 3 ? u16(e + 8) : 0;
        return value >= 1 && value <= 8 ? int(value) : 0;
    }
    return 0;
}

// APP1: the first EXIF block is read for its orientation; everything else
// is skipped by its length.
boolean ReadApp1(j_decompress_ptr cinfo)
{
    Job& job = JobOf(cinfo);
    int length = NextByte(cinfo) << 8;
    length += NextByte(cinfo);
    length -= 2;
    static const std::uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (!job.exifSeen && length >= 6) {
        std::uint8_t head[6];
        for (std::uint8_t& b : head) b = std::uint8_t(NextByte(cinfo));
        length -= 6;
        if (std::equal(head, head + 6, kExif)) {
            job.exifSeen = true;
            std::vector<std::uint8_t> block(static_cast<std::size_t>(length));
            for (std::uint8_t& b : block) b = std::uint8_t(NextByte(cinfo));
            job.orientation = ExifOrientation(block);
            return TRUE;
        }
    }
    if (length > 0) SkipInput(cinfo, length);
    return TRUE;
}

inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;  // a * b / 255, rounded
}

// CMYK pixels to RGB; s and out may be the same row.
void CmykRow(const JSAMPLE* s, QRgb* out, int w, bool inverted)
{
    for (int x = 0; x < w; ++x, s += 4) {
        std::uint32_t c = s[0], m = s[1], y = s[2], k = s[3];
        if (!inverted) {
            c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
        }
        out[x] = 0xFF000000u | (Mul255(c, k) << 16) | (Mul255(m, k) << 8) | Mul255(y, k);
    }
}

// The fewest bytes a JPEG can have whose header, read up to its first scan,
// leaves cinfo's source at its current place. A Huffman-coded picture codes
// the DC value of every 8x8 block of every component in at least one bit
// (baseline adds at least one more for the end of block; a progressive
// picture's first DC scan still needs the one), and the end marker follows.
// An arithmetic-coded picture can code a plain block in a tiny fraction of
// a bit, so only the end marker counts there.
std::int64_t MinimumFileSize(const jpeg_decompress_struct& cinfo, const PictureInput& in)
{
    const std::int64_t headers = in.Position() - std::int64_t(cinfo.src->bytes_in_buffer);
    std::int64_t bits = 0;
    if (!cinfo.arith_code) {
        int hmax = 1, vmax = 1;
        for (int c = 0; c < cinfo.num_components; ++c) {
            hmax = std::max(hmax, cinfo.comp_info[c].h_samp_factor);
            vmax = std::max(vmax, cinfo.comp_info[c].v_samp_factor);
        }
        for (int c = 0; c < cinfo.num_components; ++c) {
            const std::int64_t w = (std::int64_t(cinfo.image_width) * cinfo.comp_info[c].h_samp_factor + hmax - 1) / hmax;
            const std::int64_t h = (std::int64_t(cinfo.image_height) * cinfo.comp_info[c].v_samp_factor + vmax - 1) / vmax;
            bits += ((w + 7) / 8) * ((h + 7) / 8);
        }
    }
    return headers + (bits + 7) / 8 + 2;
}

// The memory libjpeg holds besides the picture: the whole picture's
// coefficients when the file has several scans (progressive files), 64
// two-byte coefficients a block of every component.
std::int64_t CoefficientBytes(jpeg_decompress_struct& cinfo)
{
    if (!jpeg_has_multiple_scans(&cinfo)) return 0;
    std::int64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& comp = cinfo.comp_info[c];
        const std::int64_t h = comp.h_samp_factor, v = comp.v_samp_factor;
        const std::int64_t w = (std::int64_t(comp.width_in_blocks) + h - 1) / h * h;
        const std::int64_t rows = (std::int64_t(comp.height_in_blocks) + v - 1) / v * v;
        bytes += w * rows * 64 * 2;
    }
    return bytes;
}

// Where the decoded pixel (x, y) of a w x h picture goes in the picture
// turned by the orientation: its row, and its place in that row.
struct Turn {
    int orientation, w, h;
    bool Swaps() const { return orientation >= 5; }
    int Width() const { return Swaps() ? h : w; }
    int Height() const { return Swaps() ? w : h; }
};

// Places decoded rows y0 .. y0 + n - 1 (n rows of t.w pixels at rows) into
// the turned picture.
void PlaceRows(const Turn& t, const QRgb* rows, int y0, int n, QImage& img)
{
    const int w = t.w, h = t.h;
    if (!t.Swaps()) {
        const bool flipRows = t.orientation == 3 || t.orientation == 4;
        const bool mirror = t.orientation == 2 || t.orientation == 3;
        for (int i = 0; i < n; ++i) {
            const QRgb* s = rows + std::size_t(i) * w;
            auto* out = reinterpret_cast<QRgb*>(img.scanLine(flipRows ? h - 1 - (y0 + i) : y0 + i));
            if (mirror)
                std::reverse_copy(s, s + w, out);
            else
                std::copy_n(s, w, out);
        }
        return;
    }
    // Rows become columns: decoded column x is row x (5, 6) or w - 1 - x
    // (7, 8) of the picture, and decoded row y its column y (5, 8) or
    // h - 1 - y (6, 7).
    const bool lastRowFirst = t.orientation == 7 || t.orientation == 8;
    const bool lastColumnFirst = t.orientation == 6 || t.orientation == 7;
    for (int x = 0; x < w; ++x) {
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(lastRowFirst ? w - 1 - x : x));
        for (int i = 0; i < n; ++i) {
            const int y = y0 + i;
            out[lastColumnFirst ? h - 1 - y : y] = rows[std::size_t(i) * w + x];
        }
    }
}

// Returns false when libjpeg stopped with an error (job.err.message says why).
bool Run(Job& job)
{
    jpeg_decompress_struct& cinfo = job.cinfo;
    cinfo.err = jpeg_std_error(&job.err.pub);
    job.err.pub.error_exit = OnError;
    job.err.pub.emit_message = OnMessage;
    if (setjmp(job.err.jump)) return false;

    jpeg_create_decompress(&cinfo);
    job.created = true;
    cinfo.client_data = &job;
    job.progress.progress_monitor = OnProgress;
    cinfo.progress = &job.progress;
    job.source.init_source = InitSource;
    job.source.fill_input_buffer = FillInput;
    job.source.skip_input_data = SkipInput;
    job.source.resync_to_restart = jpeg_resync_to_restart;
    job.source.term_source = TermSource;
    job.source.next_input_byte = nullptr;
    job.source.bytes_in_buffer = 0;
    cinfo.src = &job.source;
    jpeg_set_marker_processor(&cinfo, JPEG_APP0 + 1, ReadApp1);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        job.refusal = QStringLiteral("JPEG file holds no image");
        return true;
    }
    const Turn turn{std::max(job.orientation, 1), int(std::min<JDIMENSION>(cinfo.image_width, INT_MAX)),
                    int(std::min<JDIMENSION>(cinfo.image_height, INT_MAX))};
    if (!AdmitPicture(job.admission, turn.Width(), turn.Height(), job.in->Size(), MinimumFileSize(cinfo, *job.in),
                      CoefficientBytes(cinfo)))
        return true;
    // libjpeg has no backing store here: a request past what is left of
    // the budget besides the picture is an error rather than an attempt to
    // allocate.
    const std::int64_t left = MemoryBudgetBytes() - std::int64_t(turn.w) * turn.h * 4;
    cinfo.mem->max_memory_to_use = long(std::clamp<std::int64_t>(left, 1, LONG_MAX));

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    if (cmyk) {
        cinfo.out_color_space = JCS_CMYK;
    } else {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        cinfo.out_color_space = JCS_EXT_BGRX;  // QRgb in memory: B G R A
#else
        cinfo.out_color_space = JCS_EXT_XRGB;
#endif
    }
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    if (cmyk && cinfo.output_components != 4) {
        job.refusal = QStringLiteral("unsupported JPEG colour layout");
        return true;
    }
    job.image = AllocatePicture(job.admission, turn.Width(), turn.Height());
    if (job.image.isNull()) return true;
    job.rows = int(cinfo.output_height);
    const int w = turn.w;
    const bool inverted = cinfo.saw_Adobe_marker;
    const bool turned = turn.orientation != 1;
    if (turned) job.strip.resize(std::size_t(kStripRows) * std::size_t(w));
    while (cinfo.output_scanline < cinfo.output_height) {
        // Up to a strip of rows, straight into the picture when it is not
        // turned; CMYK is converted in place (four bytes a pixel either way).
        const int y0 = int(cinfo.output_scanline);
        const int n = std::min(turned ? kStripRows : 8, int(cinfo.output_height) - y0);
        JSAMPROW rows[kStripRows];
        for (int i = 0; i < n; ++i)
            rows[i] = turned ? reinterpret_cast<JSAMPROW>(job.strip.data() + std::size_t(i) * w)
                             : job.image.scanLine(y0 + i);
        int got = 0;
        while (got < n) {
            const int k = int(jpeg_read_scanlines(&cinfo, rows + got, JDIMENSION(n - got)));
            if (k == 0) break;
            got += k;
        }
        if (cmyk)
            for (int i = 0; i < got; ++i) CmykRow(rows[i], reinterpret_cast<QRgb*>(rows[i]), w, inverted);
        if (turned) PlaceRows(turn, job.strip.data(), y0, got, job.image);
        job.rowsDone = int(cinfo.output_scanline);
        if (got < n) break;
    }
    if (job.rowsDone != int(cinfo.output_height)) {
        job.refusal = QStringLiteral("JPEG decoder stopped early");
        return true;
    }
    // RGB32 keeps 0xFF in the unused byte; libjpeg's filler byte already is.
    jpeg_finish_decompress(&cinfo);
    return true;
}

}  // namespace

PictureResult DecodeJPEG(PictureInput& in)
{
    auto job = std::make_unique<Job>();
    job->in = &in;
    const bool finished = Run(*job);
    if (job->created) jpeg_destroy_decompress(&job->cinfo);

    PictureResult r;
    r.width = job->admission.width;
    r.height = job->admission.height;
    if (!finished) {
        // An error while reading the trailer of a complete picture only
        // costs a warning; anywhere else it refuses the file.
        const QString msg = QString::fromLatin1(job->err.message);
        if (!job->image.isNull() && job->rowsDone == job->rows) {
            r.image = std::move(job->image);
            r.warning = QStringLiteral("damaged JPEG data after the picture (%1)").arg(msg);
            return r;
        }
        if (job->admission.problem != PictureProblem::None) return std::move(job->admission);
        return Refuse(QStringLiteral("damaged JPEG file (%1)").arg(msg));
    }
    if (job->admission.problem != PictureProblem::None) return std::move(job->admission);
    if (!job->refusal.isEmpty()) return Refuse(job->refusal);
    r.image = std::move(job->image);
    if (job->err.warnings > 0)
        r.warning = QStringLiteral("damaged JPEG data (%1)").arg(QString::fromLatin1(job->err.firstWarning));
    return r;
}

PictureResult DecodeJPEG(const std::uint8_t* data, std::size_t size)
{
    PictureInput in(data, size);
    return DecodeJPEG(in);
}

}  // namespace vopa::picture
