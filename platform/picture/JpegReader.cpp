// JPEG reader (libjpeg-turbo through the libjpeg interface).
//
// Colour: YCbCr and RGB files are decoded straight into the picture's rows;
// greyscale is repeated into the three channels; CMYK and YCCK files are
// converted with R = (255 - C)(255 - K) / 255 and so on, where files with an
// Adobe marker store inverted values (as Photoshop writes them).
//
// Damage: data that ends early or holds corrupt entropy-coded segments is
// decoded the way libjpeg recovers (missing blocks come out flat grey) and
// the result carries a warning; an error that stops libjpeg refuses the file.
#include "platform/picture/PictureInternal.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <memory>
#include <vector>

#include <jpeglib.h>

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

// Everything the decoding touches lives here, outside the frame that calls
// setjmp, so nothing of it is lost when libjpeg jumps back.
struct Job {
    ErrorManager err;
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    bool created = false;
    QImage image;
    QString refusal;
    PictureResult admission;  // the claimed size; a refusal before allocating
    std::vector<JSAMPLE> cmykRow;
    int rowsDone = 0;
};

inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;  // a * b / 255, rounded
}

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
std::int64_t MinimumFileSize(const jpeg_decompress_struct& cinfo, std::size_t size)
{
    const std::int64_t headers = std::int64_t(size) - std::int64_t(cinfo.src->bytes_in_buffer);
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

// Returns false when libjpeg stopped with an error (job.err.message says why).
bool Run(Job& job, const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct& cinfo = job.cinfo;
    cinfo.err = jpeg_std_error(&job.err.pub);
    job.err.pub.error_exit = OnError;
    job.err.pub.emit_message = OnMessage;
    if (setjmp(job.err.jump)) return false;

    jpeg_create_decompress(&cinfo);
    job.created = true;
    job.progress.progress_monitor = OnProgress;
    cinfo.progress = &job.progress;
    // libjpeg has no backing store here: a request past this limit is an
    // error rather than an attempt to allocate.
    cinfo.mem->max_memory_to_use = long(std::min<std::int64_t>(MemoryBudgetBytes(), LONG_MAX));
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        job.refusal = QStringLiteral("JPEG file holds no image");
        return true;
    }
    if (!AdmitPicture(job.admission, cinfo.image_width, cinfo.image_height, std::int64_t(size),
                      MinimumFileSize(cinfo, size)))
        return true;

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
    job.image = AllocatePicture(job.admission, cinfo.output_width, cinfo.output_height);
    if (job.image.isNull()) return true;
    const int w = int(cinfo.output_width);
    if (cmyk) job.cmykRow.resize(std::size_t(w) * 4);
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        if (cmyk) {
            JSAMPROW row = job.cmykRow.data();
            if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
            CmykRow(row, reinterpret_cast<QRgb*>(job.image.scanLine(y)), w, inverted);
        } else {
            JSAMPROW rows[8];
            const int n = std::min(8, int(cinfo.output_height) - y);
            for (int i = 0; i < n; ++i) rows[i] = job.image.scanLine(y + i);
            if (jpeg_read_scanlines(&cinfo, rows, JDIMENSION(n)) == 0) break;
        }
        job.rowsDone = int(cinfo.output_scanline);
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

PictureResult DecodeJPEG(const std::uint8_t* data, std::size_t size)
{
    auto job = std::make_unique<Job>();
    const bool finished = Run(*job, data, size);
    if (job->created) jpeg_destroy_decompress(&job->cinfo);

    PictureResult r;
    if (!finished) {
        // An error while reading the trailer of a complete picture only
        // costs a warning; anywhere else it refuses the file.
        const QString msg = QString::fromLatin1(job->err.message);
        if (!job->image.isNull() && job->rowsDone == job->image.height()) {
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

}  // namespace vopa::picture
