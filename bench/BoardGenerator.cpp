#include "BoardGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace bench {
namespace {

constexpr int kGrid = 254;     // 2.54 mm in hundredths of a millimetre
constexpr int kBoardW = 16000; // 160 mm
constexpr int kBoardH = 10000; // 100 mm

// std::mt19937 is fully defined by the standard; the distributions are not. So the
// mapping to a range is done here: multiply-shift of the 32-bit output.
class Rng {
public:
    explicit Rng(unsigned seed) : gen_(seed) {}
    // Uniform in [0, n), n > 0.
    std::uint32_t Below(std::uint32_t n) {
        const std::uint64_t r = static_cast<std::uint32_t>(gen_());
        return static_cast<std::uint32_t>((r * n) >> 32);
    }
    // Uniform in [lo, hi], lo <= hi.
    int Range(int lo, int hi) {
        return lo + static_cast<int>(Below(static_cast<std::uint32_t>(hi - lo + 1)));
    }

private:
    std::mt19937 gen_;
};

enum class Kind { Via, Pin, Mount };

struct Tool {
    int number; // T number in the file
    int dia;    // diameter in hundredths of a millimetre
    int weight; // share of the holes (the mounting holes are counted apart)
    Kind kind;
};

// Tool set of a seed: 6 tools, or 5 without the 0.60 mm via drill. Numbered 1..n.
std::vector<Tool> ToolsFor(unsigned seed) {
    static const Tool all[] = {
        {0, 40, 28, Kind::Via},  {0, 60, 12, Kind::Via},  {0, 80, 32, Kind::Pin},
        {0, 100, 16, Kind::Pin}, {0, 130, 10, Kind::Pin}, {0, 320, 0, Kind::Mount},
    };
    Rng rng(seed ^ 0x5eedu);
    const bool six = rng.Below(2) == 0;
    std::vector<Tool> tools;
    for (int i = 0; i < 6; ++i) {
        if (i == 1 && !six) continue;
        Tool t = all[i];
        t.number = static_cast<int>(tools.size()) + 1;
        tools.push_back(t);
    }
    return tools;
}

struct Hole {
    int x;
    int y;
};

// Holes of a through-hole footprint at a random place on the grid: a DIP package, a two-pin
// part (resistor, diode, capacitor) or a pin header. Pins in the order a CAM program lists them.
void AddFootprint(Rng& rng, std::vector<Hole>& out) {
    const int maxI = kBoardW / kGrid - 2; // keep two grid steps from the edges
    const int maxJ = kBoardH / kGrid - 2;
    switch (rng.Below(3)) {
    case 0: { // DIP: two rows 7.62 mm apart, pin 1 bottom left, counter-clockwise
        const int perRow = rng.Range(4, 10);
        const int i0 = rng.Range(2, maxI - perRow + 1);
        const int j0 = rng.Range(2, maxJ - 3);
        for (int k = 0; k < perRow; ++k)
            out.push_back({(i0 + k) * kGrid, j0 * kGrid});
        for (int k = perRow - 1; k >= 0; --k)
            out.push_back({(i0 + k) * kGrid, (j0 + 3) * kGrid});
        break;
    }
    case 1: { // two-pin part, horizontal or vertical
        const int span = rng.Range(2, 5);
        const bool vertical = rng.Below(2) == 1;
        const int i0 = rng.Range(2, maxI - (vertical ? 0 : span));
        const int j0 = rng.Range(2, maxJ - (vertical ? span : 0));
        out.push_back({i0 * kGrid, j0 * kGrid});
        out.push_back({(i0 + (vertical ? 0 : span)) * kGrid, (j0 + (vertical ? span : 0)) * kGrid});
        break;
    }
    default: { // pin header, one or two rows
        const int pins = rng.Range(2, 20);
        const int rows = rng.Range(1, 2);
        const int i0 = rng.Range(2, maxI - pins + 1);
        const int j0 = rng.Range(2, maxJ - rows + 1);
        for (int k = 0; k < pins; ++k)
            for (int r = 0; r < rows; ++r)
                out.push_back({(i0 + k) * kGrid, (j0 + r) * kGrid});
        break;
    }
    }
}

std::vector<Hole> HolesOf(Rng& rng, Kind kind, int count, bool firstOfTool) {
    std::vector<Hole> holes;
    holes.reserve(static_cast<std::size_t>(count) + 40);
    if (kind == Kind::Mount && firstOfTool) {
        const Hole corners[] = {
            {400, 400}, {kBoardW - 400, 400}, {kBoardW - 400, kBoardH - 400}, {400, kBoardH - 400}};
        for (const Hole& h : corners)
            holes.push_back(h);
    }
    while (static_cast<int>(holes.size()) < count) {
        if (kind == Kind::Pin)
            AddFootprint(rng, holes);
        else
            holes.push_back({rng.Range(300, kBoardW - 300), rng.Range(300, kBoardH - 300)});
    }
    holes.resize(static_cast<std::size_t>(count));
    return holes;
}

void AppendHole(std::string& s, const Hole& h) {
    s += 'X';
    s += std::to_string(h.x);
    s += 'Y';
    s += std::to_string(h.y);
    s += '\n';
}

} // namespace

std::string GenerateMer(int holes, unsigned seed) {
    if (holes < 0) holes = 0;
    const std::vector<Tool> tools = ToolsFor(seed);
    Rng rng(seed);

    // Hole counts: the mounting holes (last tool) are the four corners and a few more on big
    // boards, the rest is shared by weight; the rounding rest goes to the 0.80 mm pin drill.
    const int mount = std::min(holes, 4 + holes / 1000);
    int totalWeight = 0;
    for (std::size_t i = 0; i + 1 < tools.size(); ++i)
        totalWeight += tools[i].weight;
    std::vector<int> counts;
    int assigned = 0;
    std::size_t biggest = 0;
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const bool last = i + 1 == tools.size();
        counts.push_back(last ? mount
                              : static_cast<int>(static_cast<std::int64_t>(holes - mount) * tools[i].weight /
                                                 totalWeight));
        assigned += counts.back();
        if (tools[i].weight > tools[biggest].weight) biggest = i;
    }
    counts[biggest] += holes - assigned;

    // Segments in file order: every tool once, then two of them (not the last one) come
    // back with a quarter of their holes.
    struct Segment {
        std::size_t tool;
        int count;
    };
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < tools.size(); ++i)
        segments.push_back({i, counts[i]});
    const std::size_t lastTool = tools.size() - 1;
    const std::size_t a = rng.Below(static_cast<std::uint32_t>(lastTool));
    std::size_t b = rng.Below(static_cast<std::uint32_t>(lastTool - 1));
    if (b >= a) ++b;
    for (std::size_t back : {a, b}) {
        const int moved = counts[back] / 4;
        segments[back].count -= moved;
        segments.push_back({back, moved});
    }

    std::string text;
    text.reserve(static_cast<std::size_t>(holes) * 13 + 256);
    // Header lines: the reader skips them as long as they carry no upper-case X, Y or T.
    text += "M48\n";
    text += ";dirkomat bench board 160 x 100 mm, " + std::to_string(holes) + " holes, seed " +
            std::to_string(seed) + "\n";
    text += ";metric, hundredths of mm\n";
    std::vector<bool> started(tools.size(), false);
    for (const Segment& seg : segments) {
        if (seg.count == 0) continue;
        const Tool& tool = tools[seg.tool];
        text += 'T' + std::to_string(tool.number) + '\n';
        for (const Hole& h : HolesOf(rng, tool.kind, seg.count, !started[seg.tool]))
            AppendHole(text, h);
        started[seg.tool] = true;
    }
    text += "M30\n";
    return text;
}

std::string GenerateDri(unsigned seed) {
    std::string text;
    for (const Tool& t : ToolsFor(seed)) {
        char buf[32];
        const int n =
            std::snprintf(buf, sizeof buf, "T%02d %d.%02d mm\n", t.number, t.dia / 100, t.dia % 100);
        if (n > 0) text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

std::string MerToExcellon(const std::string& mer) {
    auto mm = [](long long v) {
        const long long a = v < 0 ? -v : v;
        std::string s = std::to_string(a / 100) + (a % 100 < 10 ? ".0" : ".") + std::to_string(a % 100);
        return v < 0 ? "-" + s : s;
    };
    std::string header =
        "M48\n; DRILL file generated for the benchmarks\n; FORMAT={-:-/ absolute / metric / decimal}\n"
        "FMAT,2\nMETRIC\n";
    std::string body = "%\nG90\nG05\n";
    bool defined[1000] = {};
    std::size_t a = 0;
    while (a < mer.size()) {
        std::size_t b = mer.find('\n', a);
        if (b == std::string::npos) b = mer.size();
        std::string line = mer.substr(a, b - a);
        a = b + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 1 && line[0] == 'T') {
            const int t = std::stoi(line.substr(1));
            if (t >= 0 && t < 1000 && !defined[t]) {
                defined[t] = true;
                header += "T" + std::to_string(t) + "C" + mm(t * 10) + "\n";
            }
            body += line + "\n";
        } else if (!line.empty() && line[0] == 'X') {
            const std::size_t y = line.find('Y');
            body +=
                "X" + mm(std::stoll(line.substr(1, y - 1))) + "Y" + mm(std::stoll(line.substr(y + 1))) + "\n";
        }
    }
    return header + body + "T0\nM30\n";
}

} // namespace bench
