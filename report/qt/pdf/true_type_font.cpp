#include "report/qt/pdf/true_type_font.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace report {

namespace {

uint16_t U16(const QByteArray& table, qsizetype at) {
    if (at < 0 || at + 2 > table.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(table.constData()) + at;
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

int16_t S16(const QByteArray& table, qsizetype at) {
    return static_cast<int16_t>(U16(table, at));
}

uint32_t U32(const QByteArray& table, qsizetype at) {
    return (static_cast<uint32_t>(U16(table, at)) << 16) | U16(table, at + 2);
}

void PutU16(std::string& out, size_t at, uint32_t value) {
    out[at] = static_cast<char>((value >> 8) & 0xFF);
    out[at + 1] = static_cast<char>(value & 0xFF);
}

void PutU32(std::string& out, size_t at, uint32_t value) {
    PutU16(out, at, value >> 16);
    PutU16(out, at + 2, value & 0xFFFF);
}

void AppendU16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

void AppendU32(std::string& out, uint32_t value) {
    AppendU16(out, value >> 16);
    AppendU16(out, value & 0xFFFF);
}

uint32_t CheckSum(std::string_view data) {
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word =
                (word << 8) | (i + k < data.size() ? static_cast<unsigned char>(data[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Composite glyph flags
constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kHaveScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHaveXYScale = 0x0040;
constexpr uint16_t kHaveTwoByTwo = 0x0080;

}  // namespace

TrueTypeFont::TrueTypeFont(const QRawFont& raw) {
    head_ = raw.fontTable("head");
    hhea_ = raw.fontTable("hhea");
    maxp_ = raw.fontTable("maxp");
    hmtx_ = raw.fontTable("hmtx");
    loca_ = raw.fontTable("loca");
    glyf_ = raw.fontTable("glyf");
    if (head_.size() < 54 || hhea_.size() < 36 || maxp_.size() < 6 || loca_.isEmpty() ||
        glyf_.isEmpty())
        return;
    unitsPerEm_ = std::max<int>(16, U16(head_, 18));
    longOffsets_ = S16(head_, 50) != 0;
    glyphCount_ = U16(maxp_, 4);
    metricCount_ = std::min<int>(U16(hhea_, 34), glyphCount_);
    // loca must reach every glyph's end
    const qsizetype locaEntries = loca_.size() / (longOffsets_ ? 4 : 2);
    glyphCount_ = static_cast<int>(std::min<qsizetype>(glyphCount_, locaEntries - 1));
    if (glyphCount_ <= 0 || metricCount_ <= 0 || hmtx_.size() < metricCount_ * 4) return;
    fontBox_ = {S16(head_, 36), S16(head_, 38), S16(head_, 40), S16(head_, 42)};
    ascender_ = S16(hhea_, 4);
    descender_ = S16(hhea_, 6);
    const QByteArray post = raw.fontTable("post");
    if (post.size() >= 8) italicAngle_ = static_cast<int32_t>(U32(post, 4)) / 65536.0;
    os2_ = raw.fontTable("OS/2");
    const QByteArray& os2 = os2_;
    capHeight_ = ascender_;
    if (os2.size() >= 6) weight_ = U16(os2, 4);
    if (os2.size() >= 90 && U16(os2, 0) >= 2) capHeight_ = S16(os2, 88);
    valid_ = true;
}

int TrueTypeFont::Advance(uint32_t glyph) const {
    if (!valid_) return 0;
    const int entry =
        std::min<int>(static_cast<int>(std::min<uint32_t>(glyph, 0xFFFF)), metricCount_ - 1);
    return U16(hmtx_, entry * 4);
}

std::pair<uint32_t, uint32_t> TrueTypeFont::GlyphRange(uint32_t glyph) const {
    if (!valid_ || glyph >= static_cast<uint32_t>(glyphCount_)) return {0, 0};
    const auto at = static_cast<qsizetype>(glyph);
    uint32_t start, end;
    if (longOffsets_) {
        start = U32(loca_, at * 4);
        end = U32(loca_, at * 4 + 4);
    } else {
        start = U16(loca_, at * 2) * 2u;
        end = U16(loca_, at * 2 + 2) * 2u;
    }
    const auto size = static_cast<uint32_t>(glyf_.size());
    if (start >= end || end > size) return {0, 0};
    return {start, end};
}

GlyphBox TrueTypeFont::Box(uint32_t glyph) const {
    const auto [start, end] = GlyphRange(glyph);
    if (end - start < 10) return {};
    return {S16(glyf_, start + 2), S16(glyf_, start + 4), S16(glyf_, start + 6),
            S16(glyf_, start + 8)};
}

std::string TrueTypeFont::Subset(std::vector<bool> used) const {
    if (!valid_) return {};
    used.resize(static_cast<size_t>(glyphCount_), false);
    used[0] = true;  // .notdef
    // the parts of composite glyphs, and theirs, to the bottom
    std::vector<uint32_t> pending;
    for (size_t g = 0; g < used.size(); ++g)
        if (used[g]) pending.push_back(static_cast<uint32_t>(g));
    while (!pending.empty()) {
        const uint32_t glyph = pending.back();
        pending.pop_back();
        const auto [start, end] = GlyphRange(glyph);
        if (end - start < 10 || S16(glyf_, start) >= 0) continue;
        qsizetype at = start + 10;
        for (;;) {
            if (at + 4 > end) break;
            const uint16_t flags = U16(glyf_, at);
            const uint16_t part = U16(glyf_, at + 2);
            if (part < used.size() && !used[part]) {
                used[part] = true;
                pending.push_back(part);
            }
            at += 4 + ((flags & kArgsAreWords) != 0 ? 4 : 2);
            if ((flags & kHaveScale) != 0)
                at += 2;
            else if ((flags & kHaveXYScale) != 0)
                at += 4;
            else if ((flags & kHaveTwoByTwo) != 0)
                at += 8;
            if ((flags & kMoreComponents) == 0) break;
        }
    }

    // glyf with the unused glyphs left empty, loca in long offsets
    std::string glyf, loca;
    loca.reserve(static_cast<size_t>(glyphCount_ + 1) * 4);
    for (int g = 0; g < glyphCount_; ++g) {
        AppendU32(loca, static_cast<uint32_t>(glyf.size()));
        if (!used[static_cast<size_t>(g)]) continue;
        const auto [start, end] = GlyphRange(static_cast<uint32_t>(g));
        glyf.append(glyf_.constData() + start, end - start);
        while (glyf.size() % 4 != 0)
            glyf.push_back('\0');
    }
    AppendU32(loca, static_cast<uint32_t>(glyf.size()));
    std::string head(head_.constData(), static_cast<size_t>(head_.size()));
    PutU32(head, 8, 0);   // checkSumAdjustment, set below
    PutU16(head, 50, 1);  // long loca offsets
    std::string maxp(maxp_.constData(), static_cast<size_t>(maxp_.size()));
    PutU16(maxp, 4, static_cast<uint32_t>(glyphCount_));
    std::string hhea(hhea_.constData(), static_cast<size_t>(hhea_.size()));
    PutU16(hhea, 34, static_cast<uint32_t>(metricCount_));
    const std::string hmtx(hmtx_.constData(), static_cast<size_t>(hmtx_.size()));

    struct Table {
        const char* tag;
        std::string data;
    };
    std::vector<Table> tables;
    const auto copy = [](const QByteArray& bytes) {
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    };
    // Sorted by tag, as the directory must be. Without the hinting programs (cvt, fpgm, prep)
    // viewers draw the outlines as they are, as Qt's own subsets have them drawn.
    if (!os2_.isEmpty()) tables.push_back({"OS/2", copy(os2_)});
    tables.push_back({"glyf", std::move(glyf)});
    tables.push_back({"head", std::move(head)});
    tables.push_back({"hhea", std::move(hhea)});
    tables.push_back({"hmtx", hmtx});
    tables.push_back({"loca", std::move(loca)});
    tables.push_back({"maxp", std::move(maxp)});

    const auto count = static_cast<uint32_t>(tables.size());
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    std::string font;
    AppendU32(font, 0x00010000);
    AppendU16(font, count);
    AppendU16(font, power * 16);
    AppendU16(font, log2);
    AppendU16(font, count * 16 - power * 16);
    size_t offset = 12 + 16 * tables.size();
    size_t headOffset = 0;
    for (const Table& table : tables) {
        font.append(table.tag, 4);
        AppendU32(font, CheckSum(table.data));
        AppendU32(font, static_cast<uint32_t>(offset));
        AppendU32(font, static_cast<uint32_t>(table.data.size()));
        if (std::strcmp(table.tag, "head") == 0) headOffset = offset;
        offset += (table.data.size() + 3) & ~size_t{3};
    }
    for (const Table& table : tables) {
        font.append(table.data);
        while (font.size() % 4 != 0)
            font.push_back('\0');
    }
    PutU32(font, headOffset + 8, 0xB1B0AFBAu - CheckSum(font));
    return font;
}

}  // namespace report
