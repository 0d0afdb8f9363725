#pragma once
// The twirl of twirlfx as plain code on surfaces: the full render, which
// turns every ring around the picture's centre by an angle that grows from
// the outside in, and the spiral preview of the dialog.
#include "platform/Surface.h"

#include <QtGlobal>
#include <cstdint>
#include <memory>

namespace vopa::twirl {

// Which positions of Dest a render has written: one bit for each position
// 0..W by 0..H (one more than the picture in each direction), clear at start.
class PaintedMask {
public:
    // Room for a w x h picture, all clear; false when the memory cannot be had.
    bool Allocate(int w, int h);
    bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < cols_ && y < rows_; }
    bool Marked(int x, int y) const
    {
        return InRange(x, y) && (bits_[std::size_t(y) * stride_ + std::size_t(x >> 3)] >> (x & 7)) & 1;
    }
    // The bits to mark positions through: a plain pointer and stride, which
    // a render's loop keeps in registers of its own.
    struct Marks {
        std::uint8_t* bits;
        std::size_t stride;
        // Marks (x, y), which must be in range; returns whether it was
        // marked before.
        bool TestAndMark(int x, int y) const
        {
            std::uint8_t& b = bits[std::size_t(y) * stride + std::size_t(x >> 3)];
            const std::uint8_t bit = std::uint8_t(1u << (x & 7));
            const bool was = (b & bit) != 0;
            b |= bit;
            return was;
        }
    };
    Marks Marking() { return {bits_.get(), stride_}; }
    int Columns() const { return cols_; }
    int Rows() const { return rows_; }
    static qint64 Bytes(qint64 w, qint64 h) { return (w + 1 + 7) / 8 * (h + 1); }

private:
    std::unique_ptr<std::uint8_t[]> bits_;
    int cols_ = 0, rows_ = 0;
    std::size_t stride_ = 0;
};

// Where the rings of a render of a W x H picture lie, for the amount a.
struct Rings {
    double cx, cy;  // the centre
    double r0;      // the outermost ring: half the smaller side
    double k;       // the turn added for each ring, from the outside in
};
Rings RingsFor(int W, int H, double a);

// The steps between samples on a ring and between two rings.
inline constexpr double kRingStep = 0.1;

// Bytes a render of a w x h picture needs beside its source: Dest and the
// mask. RenderFits checks them against the picture memory budget.
qint64 RenderBytes(qint64 w, qint64 h);
bool RenderFits(qint64 w, qint64 h);

// Told after each ring with its radius; may process window events.
class RingListener {
public:
    virtual ~RingListener() = default;
    virtual void RingDone(double r) = 0;
};

// The render. Dest must hold a copy of Source (same size) and Painted be
// clear for that size. Rings are taken from r0 down to 0 in steps of 0.1;
// on each, the samples at angles t = 0, 0.01, ... up to 6.283 are read from
// Source and written to Dest at the angle t + rot, where rot grows by k per
// ring. A destination keeps the first sample that reaches it; a sample read
// outside Source writes nothing, yet its destination counts as written.
void RenderTwirl(const Surface& Source, Surface& Dest, double a, PaintedMask& Painted, RingListener* listener);

// The preview: pic is cleared, then four spiral arms of radius 100 pixels
// around its centre are set in black; a is the twirl amount (-100..100).
void DrawTwirl(Surface& pic, double a);

}  // namespace vopa::twirl
