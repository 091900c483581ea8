/*
 * Goes through the bytes of a TrueType font and refuses it, with a reason, when something the
 * rasteriser would follow leads outside its table or exceeds the limits set here. The table
 * directory is read first and fills the spans, then the headers give the glyph count, the offset
 * format and the height. The character map, for the code points asked about, and the glyphs are
 * checked last, as they rely on both. The first failure ends the run. The Font readers do not
 * check bounds, so Holds() has to come before a read.
 */
#include "glui/font_check.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A part of the file: where it starts and how long it is.
struct Span {
    uint64_t at = 0;
    uint64_t length = 0;

    // Whether count bytes from offset, counted from the start of the span,
    // lie within it.
    bool Holds(uint64_t offset, uint64_t count) const {
        // Written with a subtraction because offset + count could wrap. In a span of 10 bytes, 2
        // bytes at 8 fit and 3 do not; 0 bytes at 10 do.
        return offset <= length && count <= length - offset;
    }
    // Turns an offset within this span into a position in the file. It checks nothing; ask Holds()
    // first.
    Span Part(uint64_t offset, uint64_t count) const { return Span{at + offset, count}; }
};

// Composite glyphs are drawn by recursion over their components: deeper
// nesting than fonts use, or a cycle, would never end.
constexpr int kDeepestComponent = 8;
// Bounds the work that depth alone does not: five levels of composites with ten components each
// already come to 100000 outlines from very few bytes.
constexpr uint32_t kMostOutlinesPerGlyph = 1 << 16;

// The rasteriser scales the font so that its ascender less its descender
// fills the pixel size; a glyph's box far beyond that would ask for a huge
// bitmap.
constexpr int kWidestGlyphInHeights = 4;

// Borrows the bytes, which must stay alive while it is used. The readers below take positions from
// the start of the file, so offsets within a table need its at added.
struct Font {
    const unsigned char* data;
    Span file;
    Span cmap, head, hhea, hmtx, loca, glyf, maxp;
    unsigned glyph_count = 0;
    bool long_offsets = false;  // loca holds 32-bit offsets
    int height = 0;             // ascender less descender

    unsigned U8(uint64_t at) const { return data[at]; }
    // Numbers in the file are stored high byte first: 0x01 0x02 reads as 258.
    unsigned U16(uint64_t at) const { return static_cast<unsigned>(data[at]) << 8 | data[at + 1]; }
    int S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }
    bool Tag(uint64_t at, const char* tag) const { return std::memcmp(data + at, tag, 4) == 0; }
};

// Always returns false, so a check can set its reason and fail in one statement.
bool Refuse(std::string* problem, const std::string& what) {
    *problem = what;
    return false;
}

bool ReadDirectory(Font* font, std::string* problem) {
    const Font& f = *font;
    if (f.file.length == 0) return Refuse(problem, "the file is empty");
    // Below this bound every position in the file fits an int.
    if (f.file.length > INT_MAX) return Refuse(problem, "the file is too large");
    if (f.file.length < 12) return Refuse(problem, "the file is too short to be a font");
    if (f.U32(0) != 0x00010000 && !f.Tag(0, "true"))
        return Refuse(problem, "the file is not a TrueType font");
    const unsigned tables = f.U16(4);
    // A header of 12 bytes and 16 for each table: with 10 tables the directory ends at 172.
    const uint64_t directory_end = 12 + 16ull * tables;
    if (!f.file.Holds(0, directory_end)) return Refuse(problem, "the file is cut short");
    struct {
        const char* tag;
        Span* span;
        bool found;
    } wanted[] = {
        {"cmap", &font->cmap, false}, {"head", &font->head, false}, {"hhea", &font->hhea, false},
        {"hmtx", &font->hmtx, false}, {"loca", &font->loca, false}, {"glyf", &font->glyf, false},
        {"maxp", &font->maxp, false},
    };
    // Each record's range is checked against the file, even when its tag is not among the wanted
    // ones.
    for (unsigned i = 0; i < tables; ++i) {
        const uint64_t record = 12 + 16ull * i;
        const Span table{f.U32(record + 8), f.U32(record + 12)};
        if (!f.file.Holds(table.at, table.length)) return Refuse(problem, "the file is cut short");
        for (auto& w : wanted) {
            if (w.found || !f.Tag(record, w.tag)) continue;
            // The rasteriser takes the first of a tag, and offset 0 for none.
            if (table.at < directory_end)
                return Refuse(problem,
                              std::string("its ") + w.tag + " table overlaps the directory");
            *w.span = table;
            w.found = true;
        }
    }
    for (const auto& w : wanted)
        if (!w.found) return Refuse(problem, std::string("it has no ") + w.tag + " table");
    return true;
}

bool ReadHeaders(Font* font, std::string* problem) {
    Font& f = *font;
    if (!f.head.Holds(0, 54)) return Refuse(problem, "its head table is too short");
    // Readable because the table was just found to hold 54 bytes; the other headers are treated
    // the same way, length before fields.
    const unsigned loca_format = f.U16(f.head.at + 50);
    if (loca_format > 1) return Refuse(problem, "its glyph offsets are of an unknown kind");
    f.long_offsets = loca_format == 1;
    if (!f.maxp.Holds(0, 6)) return Refuse(problem, "its maxp table is too short");
    f.glyph_count = f.U16(f.maxp.at + 4);
    if (f.glyph_count == 0) return Refuse(problem, "it has no glyphs");
    if (!f.hhea.Holds(0, 36)) return Refuse(problem, "its hhea table is too short");
    // The descender is normally negative, so subtracting it adds: 1900 and -500 give 2400.
    // CheckGlyph() measures glyph boxes against this.
    f.height = f.S16(f.hhea.at + 4) - f.S16(f.hhea.at + 6);
    if (f.height <= 0) return Refuse(problem, "its ascender is not above its descender");
    const unsigned long_metrics = f.U16(f.hhea.at + 34);
    // Glyphs beyond the long metrics have entries of 2 bytes instead of 4. With 100 glyphs and 60
    // long metrics the table needs 240 + 80 = 320 bytes.
    const unsigned short_metrics = f.glyph_count > long_metrics ? f.glyph_count - long_metrics : 0;
    if (long_metrics == 0 || !f.hmtx.Holds(0, 4ull * long_metrics + 2ull * short_metrics))
        return Refuse(problem, "its horizontal metrics are cut short");
    // One offset more than there are glyphs, since a glyph ends where the next one starts.
    // GlyphSpan() relies on this and checks only the glyph's place in glyf.
    if (!f.loca.Holds(0, (f.glyph_count + 1ull) * (f.long_offsets ? 4 : 2)))
        return Refuse(problem, "its glyph offsets are cut short");
    return true;
}

// The glyph's outline in glyf; false when loca places it beyond.
bool GlyphSpan(const Font& f, unsigned glyph, Span* span) {
    uint64_t start, end;
    if (f.long_offsets) {
        start = f.U32(f.loca.at + 4ull * glyph);
        end = f.U32(f.loca.at + 4ull * glyph + 4);
    } else {
        // Short offsets are stored halved, so 50 stands for byte 100.
        start = 2ull * f.U16(f.loca.at + 2ull * glyph);
        end = 2ull * f.U16(f.loca.at + 2ull * glyph + 2);
    }
    // Equal offsets are accepted and mean a glyph without an outline.
    if (start > end || !f.glyf.Holds(start, end - start)) return false;
    *span = f.glyf.Part(start, end - start);
    return true;
}

// The bytes a simple outline takes: its contours' ends, its instructions,
// its flags (some repeated) and its coordinates of 0, 1 or 2 bytes each.
bool SimpleOutlineFits(const Font& f, const Span& g, unsigned contours) {
    // Skips the contour count and the box. contours must be at least 1, as the last contour's end
    // is looked up below.
    const uint64_t ends = 10;
    if (!g.Holds(ends, 2ull * contours + 2)) return false;
    // The ends are point indices, so the last one plus 1 is the number of points.
    const unsigned points = f.U16(g.at + ends + 2ull * (contours - 1)) + 1;
    // Steps over the instructions: 2 contours and 5 bytes of instructions put the first flag at 10
    // + 4 + 2 + 5 = 21.
    uint64_t at = ends + 2ull * contours + 2 + f.U16(g.at + ends + 2ull * contours);
    std::vector<unsigned char> flags;
    flags.reserve(points);
    while (flags.size() < points) {
        if (!g.Holds(at, 1)) return false;
        const unsigned flag = f.U8(g.at + at++);
        unsigned repeats = 0;
        // This bit says that the next byte tells how many more times the flag applies.
        if (flag & 8) {
            if (!g.Holds(at, 1)) return false;
            repeats = f.U8(g.at + at++);
        }
        // Stops at the number of points, so a repeat count that runs over adds no extra flags.
        for (unsigned r = 0; r <= repeats && flags.size() < points; ++r)
            flags.push_back(static_cast<unsigned char>(flag));
    }
    uint64_t coordinates = 0;
    for (const unsigned flag : flags) {
        // One byte if the short bit is set; otherwise none if the coordinate repeats the one
        // before, else two. The next line does the same for y with its own bits.
        coordinates += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
        coordinates += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
    }
    if (!g.Holds(at, coordinates)) return false;
    // A contour that starts off the curve makes the rasteriser look at the
    // point after it, which must be there.
    unsigned next_start = 0, contour = 0;
    // Visits only the points where a contour starts. The first starts at 0, each later one just
    // after the end of the contour before.
    for (unsigned i = 0; i < points && contour < contours; ++i) {
        if (i != next_start) continue;
        if (!(flags[i] & 1)) {
            if (i + 1 >= points) return false;
            // A second point on the curve is used up together with the first, so the walk steps
            // past it.
            if (flags[i + 1] & 1) ++i;
        }
        next_start = 1 + f.U16(g.at + ends + 2ull * contour++);
    }
    return true;
}

// The components of a composite outline, if they all fit in it and place
// themselves by offsets (the rasteriser stops on matched points).
bool ReadComponents(const Font& f, const Span& g, std::vector<unsigned>* components) {
    // Each turn moves at forward by at least 6 bytes, so the loop ends at the latest when the
    // outline runs out.
    uint64_t at = 10;
    for (;;) {
        if (!g.Holds(at, 4)) return false;
        const unsigned flags = f.U16(g.at + at);
        components->push_back(f.U16(g.at + at + 2));
        at += 4;
        if (!(flags & 2)) return false;
        // The offsets are two words or two bytes; after them may come one scale, two scales or a 2
        // by 2 matrix. Flags 0x000B, for instance, make a component of 4 + 4 + 2 = 10 bytes.
        at += (flags & 1) ? 4 : 2;
        if (flags & 8)
            at += 2;
        else if (flags & 0x40)
            at += 4;
        else if (flags & 0x80)
            at += 8;
        // Covers the offsets and scales, which are skipped here without being read.
        if (!g.Holds(0, at)) return false;
        if (!(flags & 0x20)) return true;
    }
}

// Checks a glyph and all it is made of; *outlines is how many simple
// outlines drawing it takes, kept per glyph in drawn (0: not yet checked).
bool CheckGlyph(const Font& f, unsigned glyph, int depth, std::vector<uint32_t>* drawn,
                uint32_t* outlines) {
    // Spares a component shared by many glyphs from being walked again. Failures need no entry,
    // since one broken glyph refuses the font.
    if ((*drawn)[glyph]) {
        *outlines = (*drawn)[glyph];
        return true;
    }
    // An entry in drawn is made only after a glyph's components have passed, so a cycle never
    // finds one and ends here: a glyph that contains itself fails at depth 9.
    if (depth > kDeepestComponent) return false;
    Span g;
    if (!GlyphSpan(f, glyph, &g)) return false;
    *outlines = 1;
    if (g.length > 0) {
        if (!g.Holds(0, 10)) return false;
        const int box[4] = {f.S16(g.at + 2), f.S16(g.at + 4), f.S16(g.at + 6), f.S16(g.at + 8)};
        if (box[0] > box[2] || box[1] > box[3]) return false;
        // With a height of 2400 units, no edge may lie further than 9600 from the origin.
        for (const int edge : box)
            if (edge > kWidestGlyphInHeights * f.height || -edge > kWidestGlyphInHeights * f.height)
                return false;
        // Positive means a simple outline, negative a composite; 0 has nothing further to check.
        const int contours = f.S16(g.at);
        if (contours > 0 && !SimpleOutlineFits(f, g, static_cast<unsigned>(contours))) return false;
        if (contours < 0) {
            std::vector<unsigned> components;
            if (!ReadComponents(f, g, &components)) return false;
            uint64_t total = 0;
            for (const unsigned component : components) {
                if (component >= f.glyph_count) continue;  // drawn as nothing
                uint32_t part = 0;
                if (!CheckGlyph(f, component, depth + 1, drawn, &part)) return false;
                total += part;
                // Tested after every component, so the sum stays small enough for the 32 bits it
                // is stored in.
                if (total > kMostOutlinesPerGlyph) return false;
            }
            *outlines = static_cast<uint32_t>(total > 0 ? total : 1);
        }
    }
    (*drawn)[glyph] = *outlines;
    return true;
}

bool CheckGlyphs(const Font& f, std::string* problem) {
    // Shared by all the glyphs, so what was learnt about one as a component serves when its own
    // turn comes.
    std::vector<uint32_t> drawn(f.glyph_count, 0);
    for (unsigned glyph = 0; glyph < f.glyph_count; ++glyph) {
        uint32_t outlines;
        // The number reported is that of the glyph being checked, even if the fault lies in one of
        // its components.
        if (!CheckGlyph(f, glyph, 0, &drawn, &outlines))
            return Refuse(problem, "its glyph " + std::to_string(glyph) + " is broken");
    }
    return true;
}

// The character map the rasteriser chooses: the last Unicode one.
bool FindCharacterMap(const Font& f, Span* map, std::string* problem) {
    if (!f.cmap.Holds(0, 4)) return Refuse(problem, "its cmap table is too short");
    const unsigned maps = f.U16(f.cmap.at + 2);
    if (!f.cmap.Holds(4, 8ull * maps)) return Refuse(problem, "its cmap table is cut short");
    bool found = false;
    uint64_t offset = 0;
    // There is no early exit, so a later match replaces an earlier one.
    for (unsigned i = 0; i < maps; ++i) {
        const uint64_t record = f.cmap.at + 4 + 8ull * i;
        const unsigned platform = f.U16(record), encoding = f.U16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            offset = f.U32(record + 4);
            found = true;
        }
    }
    if (!found) return Refuse(problem, "it has no Unicode character map");
    // Eight bytes are enough for the format and the length in both layouts read below.
    if (!f.cmap.Holds(offset, 8)) return Refuse(problem, "its character map is cut short");
    const unsigned format = f.U16(f.cmap.at + offset);
    if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
        return Refuse(problem, "its character map is of a kind the rasteriser cannot read");
    // Formats 12 and 13 have a 32-bit length at offset 4, the others a 16-bit one at offset 2.
    const uint64_t length =
        format >= 12 ? f.U32(f.cmap.at + offset + 4) : f.U16(f.cmap.at + offset + 2);
    if (!f.cmap.Holds(offset, length)) return Refuse(problem, "its character map is cut short");
    *map = f.cmap.Part(offset, length);
    return true;
}

// Whether the glyph the map gives a code point is one the font has; the
// rasteriser would look up its metrics without asking.
bool Known(const Font& f, uint64_t glyph) {
    // Takes 64 bits so that a glyph number computed by adding cannot wrap round into the valid
    // range.
    return glyph < f.glyph_count;
}

bool CheckSegmentMap(const Font& f, const Span& m, unsigned first, unsigned last) {
    if (!m.Holds(0, 14)) return false;
    // The field holds twice the number of segments.
    const unsigned doubled = f.U16(m.at + 6), segments = doubled / 2;
    // 16 bytes of fixed fields and four arrays of 2 bytes per segment: 2 segments need 32 bytes.
    if (segments == 0 || doubled % 2 != 0 || !m.Holds(0, 16 + 8ull * segments)) return false;
    // The rasteriser's binary search trusts these; as the format defines
    // them, it stays within the segments.
    unsigned power = 0;
    while ((2u << power) <= segments) ++power;
    // For 5 segments the power is 2, since 4 fits and 8 does not; the range is then 8 and the
    // remaining field must be 10 - 8 = 2.
    const unsigned search_range = 2u << power;
    if (f.U16(m.at + 8) != search_range || f.U16(m.at + 10) != power ||
        f.U16(m.at + 12) != doubled - search_range)
        return false;
    const uint64_t ends = 14, starts = 16 + 2ull * segments, deltas = 16 + 4ull * segments,
                   ranges = 16 + 6ull * segments;
    for (unsigned s = 0; s < segments; ++s) {
        const unsigned start = f.U16(m.at + starts + 2 * s), end = f.U16(m.at + ends + 2 * s);
        // Cuts the segment down to the code points asked about. Without overlap lo is above hi and
        // the loop does not run.
        const unsigned lo = start > first ? start : first, hi = end < last ? end : last;
        const unsigned range = f.U16(m.at + ranges + 2 * s);
        const int delta = f.S16(m.at + deltas + 2 * s);
        for (unsigned c = lo; c <= hi; ++c) {
            if (range == 0) {
                // The sum is taken modulo 65536: code 65 with delta -29 gives glyph 36.
                if (!Known(f, (c + delta) & 0xFFFF)) return false;
                continue;
            }
            // range counts bytes from its own slot in the array. With 2 segments that array starts
            // at 28, so for s = 1, range 4 and the fourth code of the segment the glyph is at 28 +
            // 2 + 4 + 6 = 40.
            const uint64_t at = ranges + 2 * s + range + 2ull * (c - start);
            if (!m.Holds(at, 2) || !Known(f, f.U16(m.at + at))) return false;
        }
    }
    return true;
}

bool CheckGroupMap(const Font& f, const Span& m, unsigned format, unsigned first, unsigned last) {
    if (!m.Holds(0, 16)) return false;
    const uint64_t groups = f.U32(m.at + 12);
    // groups comes from 32 bits, so the product cannot overflow 64.
    if (!m.Holds(16, 12 * groups)) return false;
    for (uint64_t i = 0; i < groups; ++i) {
        const uint64_t group = m.at + 16 + 12 * i;
        const uint64_t start = f.U32(group), end = f.U32(group + 4), glyph = f.U32(group + 8);
        if (end < first || start > last || end < start) continue;
        const uint64_t hi = end < last ? end : last;
        // Format 13 gives the whole group one glyph. Format 12 counts up, so the highest code has
        // the highest glyph and is the only one to test: start 65, glyph 36 and hi 80 give 51.
        if (!Known(f, format == 13 ? glyph : glyph + (hi - start))) return false;
    }
    return true;
}

bool CheckCharacterMap(const Font& f, unsigned first, unsigned last, std::string* problem) {
    Span m;
    if (!FindCharacterMap(f, &m, problem)) return false;
    const unsigned format = f.U16(m.at);
    bool sound = true;
    if (format == 0) {
        // A 64-bit counter, so the loop also ends when last is the largest unsigned. Codes beyond
        // the table are passed over, not refused.
        for (uint64_t c = first; c <= last && c + 6 < m.length && sound; ++c)
            sound = Known(f, f.U8(m.at + 6 + c));
    } else if (format == 6) {
        sound = m.Holds(0, 10);
        // Zeros stand in when the header does not fit, so that nothing is read from it.
        const unsigned start = sound ? f.U16(m.at + 6) : 0, count = sound ? f.U16(m.at + 8) : 0;
        sound = sound && m.Holds(10, 2ull * count);
        for (unsigned i = 0; i < count && sound; ++i)
            if (start + i >= first && start + i <= last) sound = Known(f, f.U16(m.at + 10 + 2 * i));
    } else if (format == 4) {
        // This format knows only 16-bit codes, so the range is cut off at 0xFFFF.
        sound = CheckSegmentMap(f, m, first, last < 0xFFFF ? last : 0xFFFF);
    } else {
        // Only formats 12 and 13 are left, as FindCharacterMap() has refused all but the five
        // kinds handled here.
        sound = CheckGroupMap(f, m, format, first, last);
    }
    return sound || Refuse(problem, "its character map is broken");
}

}  // namespace

// first and last are both included in the range. *problem is written only on failure and keeps its
// old content when the font passes.
bool CheckTrueTypeFont(const unsigned char* data, size_t size, unsigned first, unsigned last,
                       std::string* problem) {
    Font font{data, Span{0, size}, {}, {}, {}, {}, {}, {}, {}};
    return ReadDirectory(&font, problem) && ReadHeaders(&font, problem) &&
           CheckCharacterMap(font, first, last, problem) && CheckGlyphs(font, problem);
}
