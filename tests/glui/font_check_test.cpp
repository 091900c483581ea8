// The panel's font: a TrueType file is checked before Dear ImGui's font
// builder sees it, and one that does not load leaves the panel with the
// built-in font and one warning. The fonts broken here are made from the
// installed DejaVu Sans.
#include "glui/font_check.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "glui/panel_style.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr char kDejaVuDirectory[] = "/usr/share/fonts/truetype/dejavu";
constexpr unsigned kFirst = 0x20, kLast = 0xFF;  // what the panel draws

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Check(const Bytes& font, std::string* problem) {
    return CheckTrueTypeFont(font.data(), font.size(), kFirst, kLast, problem);
}

unsigned U16(const Bytes& b, size_t at) {
    return b[at] << 8 | b[at + 1];
}
uint32_t U32(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(U16(b, at)) << 16 | U16(b, at + 2);
}
void Put16(Bytes* b, size_t at, unsigned v) {
    (*b)[at] = static_cast<unsigned char>(v >> 8);
    (*b)[at + 1] = static_cast<unsigned char>(v);
}
void Put32(Bytes* b, size_t at, uint32_t v) {
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xFFFF);
}

// Where a table's directory record is, and the table itself.
struct TableAt {
    size_t record, offset, length;
};

TableAt Table(const Bytes& b, const char* tag) {
    for (unsigned i = 0; i < U16(b, 4); ++i) {
        const size_t record = 12 + 16 * i;
        if (std::string(b.begin() + record, b.begin() + record + 4) == tag)
            return {record, U32(b, record + 8), U32(b, record + 12)};
    }
    ADD_FAILURE() << "no " << tag << " table";
    return {0, 0, 0};
}

// The start of the first composite glyph in glyf (DejaVu Sans uses long
// offsets in loca).
size_t FirstCompositeGlyph(const Bytes& b) {
    const TableAt loca = Table(b, "loca"), glyf = Table(b, "glyf");
    for (size_t g = 0; 4 * g + 8 <= loca.length; ++g) {
        const size_t start = U32(b, loca.offset + 4 * g), end = U32(b, loca.offset + 4 * g + 4);
        if (end > start && static_cast<int16_t>(U16(b, glyf.offset + start)) < 0)
            return glyf.offset + start;
    }
    ADD_FAILURE() << "no composite glyph";
    return 0;
}

// The first glyph index whose outline starts at glyph_at.
unsigned GlyphIndexAt(const Bytes& b, size_t glyph_at) {
    const TableAt loca = Table(b, "loca"), glyf = Table(b, "glyf");
    unsigned g = 0;
    while (glyf.offset + U32(b, loca.offset + 4 * g) != glyph_at) ++g;
    return g;
}

// Where the character map the rasteriser takes lies: the last Unicode one.
size_t ChosenMap(const Bytes& b) {
    const TableAt cmap = Table(b, "cmap");
    size_t chosen = 0;
    for (unsigned i = 0; i < U16(b, cmap.offset + 2); ++i) {
        const size_t record = cmap.offset + 4 + 8 * i;
        const unsigned platform = U16(b, record), encoding = U16(b, record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            chosen = cmap.offset + U32(b, record + 4);
    }
    return chosen;
}

// DejaVu Sans maps by groups (format 12) and by segments (format 4) alike;
// this makes every Unicode map the segments, and returns where they lie.
size_t SegmentMap(Bytes* b) {
    const TableAt cmap = Table(*b, "cmap");
    size_t segments = 0;
    for (unsigned i = 0; i < U16(*b, cmap.offset + 2); ++i)
        if (U16(*b, cmap.offset + U32(*b, cmap.offset + 8 + 8 * i)) == 4)
            segments = U32(*b, cmap.offset + 8 + 8 * i);
    for (unsigned i = 0; i < U16(*b, cmap.offset + 2); ++i)
        if (U16(*b, cmap.offset + 4 + 8 * i) != 1) Put32(b, cmap.offset + 8 + 8 * i, segments);
    return cmap.offset + segments;
}

class DejaVu : public ::testing::Test {
  protected:
    void SetUp() override {
        sound_ = ReadBytes(kPanelFontFile);
        if (sound_.empty()) GTEST_SKIP() << kPanelFontFile << " is not installed";
    }
    Bytes sound_;
};

// Builds the panel's atlas from font in a fresh context, as the panel
// would: true when Dear ImGui made a texture of it.
bool ImGuiBuilds(const Bytes& font) {
    ImGuiContext* context = ImGui::CreateContext();
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(font.data()),
                                   static_cast<int>(font.size()), 13.0f, &config);
    const bool built = io.Fonts->Build();
    ImGui::DestroyContext(context);
    return built;
}

TEST(CheckTrueTypeFont, TakesEveryInstalledDejaVuFont) {
    DIR* dir = opendir(kDejaVuDirectory);
    if (!dir) GTEST_SKIP() << kDejaVuDirectory << " is not installed";
    int checked = 0;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < 4 || name.substr(name.size() - 4) != ".ttf") continue;
        const Bytes font = ReadBytes(std::string(kDejaVuDirectory) + "/" + name);
        std::string problem;
        EXPECT_TRUE(Check(font, &problem)) << name << ": " << problem;
        ++checked;
    }
    closedir(dir);
    EXPECT_GT(checked, 0);
}

TEST_F(DejaVu, RefusesEmptyJunkAndCutShortFiles) {
    std::vector<std::pair<std::string, Bytes>> broken = {
        {"empty", {}},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '\n'}},
        {"the header alone", Bytes(sound_.begin(), sound_.begin() + 12)},
    };
    std::mt19937 random(18);
    Bytes junk(4096);
    for (unsigned char& c : junk) c = static_cast<unsigned char>(random());
    broken.push_back({"random bytes", junk});
    Bytes headed = junk;  // a TrueType version, then junk
    std::copy(sound_.begin(), sound_.begin() + 4, headed.begin());
    broken.push_back({"a version and junk", headed});
    for (size_t cut = 1; cut < 64; ++cut) {
        const size_t length = sound_.size() * cut / 64;
        broken.push_back(
            {"cut at " + std::to_string(length), Bytes(sound_.begin(), sound_.begin() + length)});
    }
    broken.push_back({"less its last byte", Bytes(sound_.begin(), sound_.end() - 1)});
    for (const auto& [what, font] : broken) {
        std::string problem;
        EXPECT_FALSE(Check(font, &problem)) << what;
        EXPECT_FALSE(problem.empty()) << what;
    }
}

// Each change makes the rasteriser read past what the font holds, stop the
// program on what it does not support, recurse without end, draw a bitmap
// far too large, or fail the build (which stops the program at its first
// frame).
TEST_F(DejaVu, RefusesWhatTheRasteriserWouldReadBeyondOrStopOn) {
    const std::pair<const char*, std::function<void(Bytes*)>> changes[] = {
        {"a table beyond the end",
         [](Bytes* b) {
             Put32(b, Table(*b, "hmtx").record + 8, static_cast<uint32_t>(b->size()));
         }},
        {"a required table missing", [](Bytes* b) { (*b)[Table(*b, "hhea").record] = 'x'; }},
        {"glyph offsets of an unknown kind",
         [](Bytes* b) { Put16(b, Table(*b, "head").offset + 50, 2); }},
        {"the last glyph beyond glyf",
         [](Bytes* b) {
             const TableAt loca = Table(*b, "loca");
             Put32(b, loca.offset + loca.length - 4, Table(*b, "glyf").length + 4);
         }},
        {"no long horizontal metrics",
         [](Bytes* b) { Put16(b, Table(*b, "hhea").offset + 34, 0); }},
        {"more glyphs than metrics and offsets",
         [](Bytes* b) { Put16(b, Table(*b, "maxp").offset + 4, 0xFFFF); }},
        {"a character map of the kind the rasteriser stops on",
         [](Bytes* b) {
             const TableAt cmap = Table(*b, "cmap");
             for (unsigned i = 0; i < U16(*b, cmap.offset + 2); ++i)
                 Put16(b, cmap.offset + U32(*b, cmap.offset + 8 + 8 * i), 2);
         }},
        {"a binary search that leaves the segments",
         [](Bytes* b) { Put16(b, SegmentMap(b) + 8, 0xFFFE); }},
        {"a code point mapped past the last glyph by its segment",
         [](Bytes* b) {
             const size_t map = SegmentMap(b);
             const unsigned segments = U16(*b, map + 6) / 2;
             for (unsigned s = 0; s < segments; ++s) {  // the segment of 'A'
                 const size_t end = map + 14 + 2 * s, start = end + 2 * segments + 2;
                 if (U16(*b, start) > 'A' || U16(*b, end) < 'A') continue;
                 Put16(b, start + 4 * segments, 0);       // no glyph array
                 Put16(b, start + 2 * segments, 0x8000);  // a large delta
             }
         }},
        {"a code point mapped past the last glyph by its group",
         [](Bytes* b) {
             const size_t map = ChosenMap(*b);
             ASSERT_EQ(U16(*b, map), 12);
             for (uint32_t g = 0; g < U32(*b, map + 12); ++g) {  // the group of 'A'
                 const size_t group = map + 16 + 12 * g;
                 if (U32(*b, group) <= 'A' && U32(*b, group + 4) >= 'A')
                     Put32(b, group + 8, 0xFFFF);
             }
         }},
        {"a composite glyph made of itself",
         [](Bytes* b) {
             const size_t glyph = FirstCompositeGlyph(*b);
             Put16(b, glyph + 12, GlyphIndexAt(*b, glyph));
         }},
        {"a component placed by matched points",
         [](Bytes* b) {
             const size_t glyph = FirstCompositeGlyph(*b);
             Put16(b, glyph + 10, U16(*b, glyph + 10) & ~2u);
         }},
        {"a glyph with more points than its bytes hold",
         [](Bytes* b) {
             const TableAt loca = Table(*b, "loca"), glyf = Table(*b, "glyf");
             for (size_t g = 0;; ++g) {
                 const size_t start = U32(*b, loca.offset + 4 * g);
                 const size_t at = glyf.offset + start;
                 if (U32(*b, loca.offset + 4 * g + 4) == start || int16_t(U16(*b, at)) <= 0)
                     continue;
                 Put16(b, at + 10 + 2 * (U16(*b, at) - 1), 0xFFF0);  // its last contour's end
                 return;
             }
         }},
        {"a glyph box far larger than the font",
         [](Bytes* b) {
             const TableAt loca = Table(*b, "loca"), glyf = Table(*b, "glyf");
             const size_t at = glyf.offset + U32(*b, loca.offset + 4 * 36);  // some letter
             Put16(b, at + 6, 0x7FFF);
         }},
    };
    Bytes by_segments = sound_;
    SegmentMap(&by_segments);
    std::string problem;
    EXPECT_TRUE(Check(by_segments, &problem)) << "mapped by segments: " << problem;
    EXPECT_TRUE(ImGuiBuilds(by_segments));
    for (const auto& [what, change] : changes) {
        Bytes font = sound_;
        change(&font);
        std::string problem;
        EXPECT_FALSE(Check(font, &problem)) << what;
    }
}

// Whatever the check lets through, Dear ImGui builds: random damage to the
// parts the rasteriser reads, seeded. Under the sanitizers a read beyond
// the font shows too.
TEST_F(DejaVu, WhatItTakesTheFontBuilderBuilds) {
    std::mt19937 random(1806);
    std::vector<TableAt> read;
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
        read.push_back(Table(sound_, tag));
    int taken = 0;
    for (int mutant = 0; mutant < 400; ++mutant) {
        Bytes font = sound_;
        for (int flip = 0; flip < 4; ++flip) {
            const TableAt& t = read[random() % read.size()];
            // Headers and maps are small: hit their first bytes more often.
            const size_t span = random() % 2 ? std::min<size_t>(t.length, 64) : t.length;
            font[t.offset + random() % span] ^= static_cast<unsigned char>(1u << (random() % 8));
        }
        std::string problem;
        if (!Check(font, &problem)) continue;
        ++taken;
        EXPECT_TRUE(ImGuiBuilds(font)) << "mutant " << mutant;
    }
    EXPECT_GT(taken, 0) << "no mutant reached the builder";
}

// The panel's set-up pointed at a file, in a context of its own: what it
// said on standard error, and whether the atlas then builds.
struct SetUpResult {
    std::string said;
    bool built;
    std::string font_name;
};

SetUpResult SetUpWith(const std::string& font_file) {
    ImGuiContext* context = ImGui::CreateContext();
    testing::internal::CaptureStderr();
    SetUpPanelImGui(font_file.c_str());
    SetUpResult result;
    result.said = testing::internal::GetCapturedStderr();
    ImGuiIO& io = ImGui::GetIO();
    result.built = io.Fonts->Build();
    result.font_name = io.Fonts->ConfigData.empty() ? "" : io.Fonts->ConfigData[0].Name;
    ImGui::DestroyContext(context);
    return result;
}

class PanelFont : public DejaVu {
  protected:
    void SetUp() override {
        DejaVu::SetUp();
        char name[] = "/tmp/jointara-font-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override {
        if (!dir_.empty()) {
            ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
        }
    }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    std::string dir_;
};

TEST_F(PanelFont, ABrokenFontLeavesTheBuiltInFontAndOneWarning) {
    const std::string fifo = dir_ + "/fifo.ttf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string files[] = {
        Write("empty.ttf", {}),
        Write("junk.ttf", Bytes(5000, 0xA5)),
        Write("cut.ttf", Bytes(sound_.begin(), sound_.begin() + sound_.size() / 2)),
        dir_,  // a directory
        fifo,  // opened without waiting for a writer
    };
    for (const std::string& file : files) {
        const SetUpResult result = SetUpWith(file);
        EXPECT_EQ(result.said.rfind("jointara: the panel's font " + file + " does not load (", 0),
                  0u)
            << result.said;
        EXPECT_EQ(result.said.find('\n'), result.said.size() - 1) << "one line: " << result.said;
        EXPECT_TRUE(result.built) << file;
        EXPECT_EQ(result.font_name.rfind("ProggyClean", 0), 0u) << result.font_name;
    }
}

TEST_F(PanelFont, AMissingFontLeavesTheBuiltInFontWithoutAWord) {
    const SetUpResult result = SetUpWith(dir_ + "/absent.ttf");
    EXPECT_EQ(result.said, "");
    EXPECT_TRUE(result.built);
    EXPECT_EQ(result.font_name.rfind("ProggyClean", 0), 0u) << result.font_name;
}

TEST_F(PanelFont, TheInstalledFontIsThePanelsFont) {
    const SetUpResult result = SetUpWith(kPanelFontFile);
    EXPECT_EQ(result.said, "");
    EXPECT_TRUE(result.built);
    EXPECT_EQ(result.font_name.rfind("DejaVuSans.ttf", 0), 0u) << result.font_name;
}

}  // namespace
