/*
 * Measures how well pieces, floor tiles and the selection frame stand apart under each simulated
 * vision, by drawing them with cairo and comparing pixels. Drawing callbacks are rasterised into
 * straight linear colour plus alpha, and masks built from the alpha choose which pixels are
 * compared. Two kinds are compared pixel by pixel after a blur, whereas the piece, frame and
 * ground measures reduce each region to one median or mean. CheckLevel ties it together: it
 * composes a level's cells once, then for each vision keeps the worst value of every measure along
 * with what produced it.
 */
#include "assetc/art/Readability.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assetc/art/Art.h"

namespace vosk::assets::art {

namespace {

constexpr int kN = kCellCanvas;

// Both vectors hold size * size entries in row order. Where alpha is 0 the colour is stored as
// black, so check alpha before using a colour.
struct Raster {
    int size = 0;
    std::vector<Linear> colour; // straight colour, linear light
    std::vector<double> alpha;

    // Coordinates off the raster read as transparent. The neighbourhood searches rely on this,
    // since they probe past the border.
    double Alpha(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < size && y < size ? alpha[y * size + x] : 0.0;
    }
};

double ByteToLinear(int v)
{
    // Filled once on first use, because the conversion is needed for three channels of every
    // rendered pixel.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t {};
        for (int i = 0; i < 256; ++i)
            t[i] = SrgbToLinear(i / 255.0);
        return t;
    }();
    return table[std::clamp(v, 0, 255)];
}

// Runs draw on a fresh, fully transparent surface and reads the pixels back. The context is
// destroyed and the surface flushed before the bytes are read, so that pending drawing has reached
// memory.
Raster Render(int size, const std::function<void(cairo_t*)>& draw)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    Raster r;
    r.size = size;
    r.colour.resize(size * size);
    r.alpha.resize(size * size);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The stride is in bytes and may exceed size * 4, so the row offset is added before
            // the cast to 32-bit pixels. Alpha is the top byte of the native-endian word.
            uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            int a8 = int(p >> 24);
            double a = a8 / 255.0;
            // Undoes the premultiplication with rounding, before the step to linear light. For
            // example, a stored 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 would
            // divide by zero, so it yields black instead.
            auto ch = [&](int shift) {
                // cairo keeps premultiplied bytes
                return a8 ? ByteToLinear(int((((p >> shift) & 0xFF) * 255 + a8 / 2) / a8)) : 0.0;
            };
            r.colour[y * size + x] = Linear{ch(16), ch(8), ch(0)};
            r.alpha[y * size + x] = a;
        }
    cairo_surface_destroy(s);
    return r;
}

// The well of the board under its cells.
void PaintWell(cairo_t* cr)
{
    cairo_set_source_rgb(cr, 0x07 / 255.0, 0x0C / 255.0, 0x1A / 255.0);
    cairo_paint(cr);
}

// Shares its context with the piece drawn before it; the save and restore keep the translation
// from leaking to whatever is drawn next.
void DrawBonusOnCell(cairo_t* cr, int code)
{
    // the game: X = piece X + 20 - width / 2, 2 px more for dinamit, 1 px for money and clock
    double x = 20 - kBonusSize / 2 + (code == 3 ? 2 : (code == 1 || code == 2) ? 1 : 0);
    double y = 21 - kBonusSize / 2;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    DrawBonus(cr, code, 0);
    cairo_restore(cr);
}

// Separable blur of linear colours.
std::vector<Linear> Blur(const std::vector<Linear>& in)
{
    // Five taps at this sigma weigh about 0.02, 0.23, 0.50, 0.23 and 0.02 once normalised. Because
    // they sum to 1, a flat area keeps its colour.
    const double sigma = 0.8;
    double k[5];
    double sum = 0;
    for (int i = -2; i <= 2; ++i)
        sum += k[i + 2] = std::exp(-i * i / (2 * sigma * sigma));
    for (double& v : k)
        v /= sum;
    std::vector<Linear> tmp(in.size()), out(in.size());
    // Repeats the border pixel for taps that fall outside: at x = 0 the taps -2 and -1 both read
    // column 0. The input must therefore be a full kN by kN canvas.
    auto at = [](int v) { return std::clamp(v, 0, kN - 1); };
    // The first pass blurs along x into tmp, the second along y from tmp into out. Neither writes
    // into the buffer it reads, which would feed blurred values back into later pixels.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<Linear>& src = pass == 0 ? in : tmp;
        std::vector<Linear>& dst = pass == 0 ? tmp : out;
        for (int y = 0; y < kN; ++y)
            for (int x = 0; x < kN; ++x) {
                Linear acc;
                for (int i = -2; i <= 2; ++i) {
                    const Linear& c = pass == 0 ? src[y * kN + at(x + i)] : src[at(y + i) * kN + x];
                    acc.r += k[i + 2] * c.r;
                    acc.g += k[i + 2] * c.g;
                    acc.b += k[i + 2] * c.b;
                }
                dst[y * kN + x] = acc;
            }
    }
    return out;
}

// The blur comes first, while values are still linear, so that it averages light; Lab values are
// not proportional to light and would mix differently.
std::vector<Lab> Seen(const CellImage& c, Vision v)
{
    std::vector<Linear> blurred = Blur(c.colour);
    std::vector<Lab> out(blurred.size());
    for (size_t i = 0; i < blurred.size(); ++i)
        out[i] = ToLab(Simulate(blurred[i], v));
    return out;
}

// A pixel counts when either cell covers it by at least half, so differing silhouettes add to the
// result as well as differing marks. All four vectors must share one pixel layout. If nothing is
// covered the difference is 0.
double MeanDifference(const std::vector<Lab>& a, const std::vector<Lab>& b, const CellImage& ca,
                      const CellImage& cb)
{
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::max(ca.cover[i], cb.cover[i]) >= 0.5) {
            sum += DeltaE2000(a[i], b[i]);
            ++n;
        }
    return n ? sum / n : 0;
}

// Takes a copy because nth_element reorders it. With an even count it returns the upper of the two
// middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Each channel is taken separately, so the result may be a colour that no single pixel has. An
// empty list gives black.
Linear MedianColour(const std::vector<Linear>& v)
{
    std::vector<double> r, g, b;
    for (const Linear& c : v) {
        r.push_back(c.r);
        g.push_back(c.g);
        b.push_back(c.b);
    }
    return Linear{Median(r), Median(g), Median(b)};
}

double SeenLuminance(Linear c, Vision v) { return RelativeLuminance(Simulate(c, v)); }

// The pixels marked by keep that lie within radius of a pixel marked by near.
template<typename Keep, typename Near>
std::vector<int> PixelsNear(int n, double radius, Keep keep, Near near)
{
    // The search box is rounded up and then trimmed to a disc: with radius 2 the offset (2, 0)
    // counts (4 <= 4) but (2, 1) does not (5 > 4). near is called with coordinates outside the
    // square and must accept them. The result lists each index once, in row order.
    const int r = int(std::ceil(radius));
    std::vector<int> out;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!keep(x, y))
                continue;
            bool found = false;
            for (int dy = -r; dy <= r && !found; ++dy)
                for (int dx = -r; dx <= r && !found; ++dx)
                    found = dx * dx + dy * dy <= radius * radius && near(x + dx, y + dy);
            if (found)
                out.push_back(y * n + x);
        }
    return out;
}

// A picture drawn over a ground: the ground alone, the picture alone and the two together,
// each of kPieceSize square.
struct Layered {
    Raster ground, top, both;
};

// In the combined picture both callbacks run on the same context, so ground must leave the
// transform and other state as it found them, or top lands differently there than in its own
// raster.
Layered RenderLayered(const DrawFn& ground, const DrawFn& top)
{
    const int n = kPieceSize;
    return Layered{Render(n, ground), Render(n, top), Render(n, [&](cairo_t* cr) {
                       ground(cr);
                       top(cr);
                   })};
}

// A set of pixels of a kPieceSize square; outside the square nothing is in it.
struct Mask {
    // Row-major like the rasters, so an index into their vectors is valid here too.
    std::vector<bool> in = std::vector<bool>(kPieceSize * kPieceSize, false);

    bool operator()(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < kPieceSize && y < kPieceSize && in[y * kPieceSize + x];
    }
};

// A piece on its ground, split into the parts the measures compare.
struct PieceOnGround {
    // edge and body take their colours from the combined picture, around from the ground alone.
    std::vector<Linear> edge, body, around;
};

// The edge is found first, because the other two parts depend on it: the body leaves out its
// pixels and the surroundings are searched from it. Pixels of alpha between 0.5 and 0.9 that are
// not edge belong to no part.
PieceOnGround Split(const DrawFn& ground, const DrawFn& piece)
{
    const int n = kPieceSize;
    const Layered l = RenderLayered(ground, piece);
    auto solid = [&](int x, int y) { return l.top.Alpha(x, y) >= 0.5; };
    // Off-canvas pixels have alpha 0 and count as outside, so a piece that touches the border of
    // the square still gets an edge there.
    auto outside = [&](int x, int y) { return l.top.Alpha(x, y) < 0.5; };
    Mask edge;
    PieceOnGround out;
    for (int i : PixelsNear(n, 2.0, solid, outside)) {
        edge.in[i] = true;
        out.edge.push_back(l.both.colour[i]);
    }
    for (int i = 0; i < n * n; ++i)
        if (l.top.alpha[i] >= 0.9 && !edge.in[i])
            out.body.push_back(l.both.colour[i]);
    // Up to a tenth of coverage by the piece is tolerated, which is why the colours come from the
    // ground's own raster: a faint trace of the piece cannot tint them. Pixels the ground leaves
    // transparent are skipped, as they have no dependable colour.
    auto bare = [&](int x, int y) { return l.top.Alpha(x, y) < 0.1 && l.ground.Alpha(x, y) >= 0.9; };
    for (int i : PixelsNear(n, 3.0, bare, edge))
        out.around.push_back(l.ground.colour[i]);
    return out;
}

} // namespace

void DrawGround(cairo_t* cr, int ground)
{
    DrawBoardCell(cr, 1);
    if (ground != kBareBoard)
        DrawFloorTile(cr, ground);
}

// The scene is drawn over an opaque well, so its colours are final and its alpha says nothing
// about the piece. The coverage needs a second rendering of over alone, with the same translation
// so that both line up pixel for pixel.
CellImage ComposeCell(const DrawFn& under, const DrawFn& over)
{
    Raster scene = Render(kN, [&](cairo_t* cr) {
        PaintWell(cr);
        cairo_translate(cr, kCellOrigin, kCellOrigin);
        under(cr);
        over(cr);
    });
    Raster top = Render(kN, [&](cairo_t* cr) {
        cairo_translate(cr, kCellOrigin, kCellOrigin);
        over(cr);
    });
    return CellImage{std::move(scene.colour), std::move(top.alpha)};
}

CellImage ComposeCell(int ground, int kind, int bonus)
{
    return ComposeCell([ground](cairo_t* cr) { DrawGround(cr, ground); },
                       [kind, bonus](cairo_t* cr) {
                           // The bonus is drawn after the piece and hides what lies under it,
                           // which is why kinds are also compared with bonuses on.
                           DrawPiece(cr, kind, 0);
                           if (bonus)
                               DrawBonusOnCell(cr, bonus);
                       });
}

double CellDifference(const CellImage& a, const CellImage& b, Vision v)
{
    return MeanDifference(Seen(a, v), Seen(b, v), a, b);
}

// Luminance is computed per pixel and the median taken afterwards. If either part is empty the
// result is 1.0, the ratio of two equal luminances, which falls below the minimum rather than
// passing unnoticed.
double EdgeContrast(const DrawFn& ground, const DrawFn& piece, Vision v)
{
    PieceOnGround s = Split(ground, piece);
    if (s.edge.empty() || s.around.empty())
        return 1.0;
    std::vector<double> edge, around;
    for (const Linear& c : s.edge)
        edge.push_back(SeenLuminance(c, v));
    for (const Linear& c : s.around)
        around.push_back(SeenLuminance(c, v));
    return ContrastRatio(Median(edge), Median(around));
}

// An empty body or surrounding gives 0.0, no difference, and so counts as the worst case.
double BodyDifference(const DrawFn& ground, const DrawFn& piece, Vision v)
{
    PieceOnGround s = Split(ground, piece);
    if (s.body.empty() || s.around.empty())
        return 0.0;
    Linear mean;
    for (const Linear& c : s.body) {
        mean.r += c.r / s.body.size();
        mean.g += c.g / s.body.size();
        mean.b += c.b / s.body.size();
    }
    return DeltaE2000(ToLab(Simulate(mean, v)), ToLab(Simulate(MedianColour(s.around), v)));
}

// The line's pixels are chosen by the frame's own colour before any vision is simulated, so every
// vision is measured on the same pixels. Their luminance is then read from the combined picture.
// Darker opaque parts of the frame are neither line nor surroundings.
double FrameContrast(const DrawFn& ground, const DrawFn& frame, Vision v)
{
    const Layered l = RenderLayered(ground, frame);
    Mask lit;
    std::vector<double> line, around;
    for (size_t i = 0; i < l.top.alpha.size(); ++i)
        if (l.top.alpha[i] >= 0.9 && RelativeLuminance(l.top.colour[i]) >= 0.4) {
            lit.in[i] = true;
            line.push_back(SeenLuminance(l.both.colour[i], v));
        }
    auto bare = [&](int x, int y) { return l.top.Alpha(x, y) < 0.1 && l.ground.Alpha(x, y) >= 0.9; };
    for (int i : PixelsNear(kPieceSize, 3.0, bare, lit))
        around.push_back(SeenLuminance(l.ground.colour[i], v));
    if (line.empty() || around.empty())
        return 1.0;
    return ContrastRatio(Median(line), Median(around));
}

double GroundDifference(const DrawFn& a, const DrawFn& b, Vision v)
{
    auto median = [v](const DrawFn& draw) {
        Raster r = Render(kPieceSize, draw);
        std::vector<Linear> opaque;
        // Leaves out transparent and antialiased pixels, such as those around a tile's shape, so
        // only the solid surface decides the median.
        for (size_t i = 0; i < r.colour.size(); ++i)
            if (r.alpha[i] >= 0.9)
                opaque.push_back(r.colour[i]);
        return ToLab(Simulate(MedianColour(opaque), v));
    };
    return DeltaE2000(median(a), median(b));
}

// Integer division groups the levels by four: 1 to 4 give 0, 5 gives 1 and 16 gives 3.
int TileOfLevel(int level) { return (level - 1) / 4; }

namespace {

constexpr int kLevelKinds = 5;

// The level's kinds against its tile: the least body difference and edge contrast.
void CheckKindsOnTile(const int* kinds, int tile, VisionReadability& out)
{
    const DrawFn ground = [tile](cairo_t* cr) { DrawGround(cr, tile); };
    // Starts above any real result, so that the first kind always replaces it.
    out.body = out.edge = 1e9;
    for (int i = 0; i < kLevelKinds; ++i) {
        const int k = kinds[i];
        const DrawFn piece = [k](cairo_t* cr) { DrawPiece(cr, k, 0); };
        double body = BodyDifference(ground, piece, out.vision), edge = EdgeContrast(ground, piece, out.vision);
        if (body < out.body) {
            out.body = body;
            out.bodyKind = k;
        }
        if (edge < out.edge) {
            out.edge = edge;
            out.edgeKind = k;
        }
    }
}

// The tile against both kinds of bare cell, and the selection frame's every pattern on the
// tile and on both kinds of bare cell.
void CheckGrounds(int tile, VisionReadability& out)
{
    const DrawFn onTile = [tile](cairo_t* cr) { DrawGround(cr, tile); };
    // Drawn without the board cell beneath, so that the tile's median is not mixed with pixels of
    // the very ground it is compared with.
    const DrawFn tileAlone = [tile](cairo_t* cr) { DrawFloorTile(cr, tile); };
    const DrawFn bareCells[2] = {[](cairo_t* cr) { DrawBoardCell(cr, 0); },
                                 [](cairo_t* cr) { DrawBoardCell(cr, 1); }};
    out.layer = out.frame = 1e9;
    for (const DrawFn& cell : bareCells)
        out.layer = std::min(out.layer, GroundDifference(tileAlone, cell, out.vision));
    for (int pattern = 1; pattern < kAnimFrames; ++pattern) {
        const DrawFn frame = [pattern](cairo_t* cr) { DrawSelectionFrame(cr, pattern); };
        double onBare = 1e9, onTileFrame = FrameContrast(onTile, frame, out.vision);
        for (const DrawFn& cell : bareCells)
            onBare = std::min(onBare, FrameContrast(cell, frame, out.vision));
        if (std::min(onTileFrame, onBare) < out.frame) {
            out.frame = std::min(onTileFrame, onBare);
            // When both grounds give the same contrast, the tile is named.
            out.frameOnTile = onTileFrame <= onBare;
        }
    }
}

// The level's cells on one ground: each kind, bare and with each bonus.
struct GroundCells {
    bool tile = false;
    std::vector<CellImage> cells; // [kind index][bonus 0..9]

    // Each kind occupies a run of kBonusKinds + 1 cells, the bare one first: with nine bonuses,
    // kind index 2 with bonus 3 is cell 23. CheckLevel must fill the vector in that order.
    const CellImage& At(int kindIndex, int bonus) const { return cells[kindIndex * (kBonusKinds + 1) + bonus]; }
};

// The least difference of two kinds carrying the same bonus, on each ground.
void CheckPairs(const int* kinds, const std::vector<GroundCells>& grounds, VisionReadability& out)
{
    out.pieces = 1e9;
    for (const GroundCells& g : grounds) {
        // Each cell is blurred and converted once per vision and then reused, since every cell
        // takes part in several pairs.
        std::vector<std::vector<Lab>> seen;
        for (const CellImage& c : g.cells)
            seen.push_back(Seen(c, out.vision));
        auto seenAt = [&](int kindIndex, int bonus) -> const std::vector<Lab>& {
            return seen[kindIndex * (kBonusKinds + 1) + bonus];
        };
        for (int b = 0; b <= kBonusKinds; ++b)
            for (int i = 0; i < kLevelKinds; ++i)
                for (int j = i + 1; j < kLevelKinds; ++j) {
                    double d = MeanDifference(seenAt(i, b), seenAt(j, b), g.At(i, b), g.At(j, b));
                    if (d < out.pieces) {
                        out.pieces = d;
                        out.kindA = kinds[i];
                        out.kindB = kinds[j];
                        out.bonus = b;
                        out.piecesOnTile = g.tile;
                    }
                }
    }
}

} // namespace

// Expects a level of at least 1; a lower one would produce negative kind numbers.
LevelReadability CheckLevel(int level)
{
    LevelReadability r;
    r.level = level;
    r.tile = TileOfLevel(level);
    int kinds[kLevelKinds];
    // Five consecutive kinds starting at level - 1, wrapping past the last: level 3 gets 2 to 6 as
    // long as that many exist.
    for (int i = 0; i < kLevelKinds; ++i)
        kinds[i] = (level - 1 + i) % kPieceKinds;
    std::vector<GroundCells> grounds;
    // The tile comes first, so a tie between the grounds in CheckPairs is reported as on the tile.
    for (int ground : {r.tile, kBareBoard}) {
        GroundCells g;
        g.tile = ground != kBareBoard;
        for (int i = 0; i < kLevelKinds; ++i)
            for (int b = 0; b <= kBonusKinds; ++b)
                g.cells.push_back(ComposeCell(ground, kinds[i], b));
        grounds.push_back(std::move(g));
    }
    // The composed cells do not depend on the vision and are shared by all of them. out.vision has
    // to be set before the three checks, which read it.
    for (size_t i = 0; i < kVisions.size(); ++i) {
        VisionReadability& out = r.visions[i];
        out.vision = kVisions[i];
        CheckKindsOnTile(kinds, r.tile, out);
        CheckGrounds(r.tile, out);
        CheckPairs(kinds, grounds, out);
    }
    return r;
}

} // namespace vosk::assets::art
